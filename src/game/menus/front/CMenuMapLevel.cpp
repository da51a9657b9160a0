/*
 * Opens or locks the level buttons by the saved highest level, and passes a clicked level to the
 * play scene through the store.
 */
#include "game/menus/front/CMenuMapLevel.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/menus/front/FrontSound.h"

namespace gm {

namespace {
const Color kLocked{0, 0, 1, 1};
}  // namespace

void CMenuMapLevel::showLevel() {
  const int reached = engine().store().GetInt(MyConstant::keyLevelMax);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // With 3 reached, elements 0 to 2 open, which are levels 1 to 3. The signed cast keeps a
    // negative number from opening everything.
    const bool open = static_cast<long long>(i) < reached;
    if (i < locks.size() && locks[i]) locks[i]->SetActive(!open);
    Button* button = buttons[i];
    if (!button) continue;
    button->interactable = open;
    if (open) continue;
    if (auto* image = button->gameObject().GetComponent<Image>()) image->color = kLocked;
  }
}

void CMenuMapLevel::clickButtonLevel(int level) {
  ButtonSound();
  // Written before the load, since the scene call carries no level.
  engine().store().SetInt(MyConstant::keyLevelNow, level);
  engine().LoadScene(names::kPlayScene);
}

void CMenuMapLevel::clickBack() {
  ButtonSound();
  engine().LoadScene(names::kMainMenuScene);
}

}  // namespace gm
