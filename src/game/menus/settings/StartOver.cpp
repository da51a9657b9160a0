#include "game/menus/settings/StartOver.h"

#include <array>
#include <optional>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"
#include "game/menus/front/CMenuBeginScript.h"
#include "game/menus/front/FrontSound.h"

namespace gm {

namespace {

// The player's settings (all whole numbers), which starting over keeps.
constexpr std::array<std::string_view, 5> kSettings = {
    MyConstant::Key_Language, MyConstant::Key_LanguageChosen, MyConstant::keySound,
    MyConstant::keyMusicVolume, MyConstant::keyEffectsVolume};

}  // namespace

void StartOver::Confirm() {
  ButtonSound();
  KeyValueStore& store = engine().store();
  std::array<std::optional<int>, kSettings.size()> kept;
  for (std::size_t i = 0; i < kSettings.size(); ++i) {
    if (store.Has(kSettings[i])) kept[i] = store.GetInt(kSettings[i]);
  }
  {
    // Saved whole: a game killed in between still has its settings.
    KeyValueStore::Batch batch(store);
    if (menu) {
      menu->ClickClear();
    } else {
      store.DeleteAll();
    }
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
      if (kept[i]) store.SetInt(kSettings[i], *kept[i]);
    }
  }
  engine().SetTimeScale(1);
  engine().LoadScene(firstScene);
}

}  // namespace gm
