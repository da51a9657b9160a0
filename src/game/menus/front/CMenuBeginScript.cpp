#include "game/menus/front/CMenuBeginScript.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/MyConstant.h"
#include "game/levels/LevelCount.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
constexpr int kUnlockedCoins = 900000000;
constexpr float kAutoPlayDelay = 3.0f;

void ButtonSound() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
}
}  // namespace

void CMenuBeginScript::Describe(TypeBuilder<CMenuBeginScript>& t) {
  using M = CMenuBeginScript;
  t.field("textCoin", &M::textCoin)
      .field("btGameCenter", &M::btGameCenter)
      .method("clickPlay", &M::clickPlay)
      .method("LoadPlayScene", &M::LoadPlayScene)
      .method("clickMap", &M::clickMap)
      .method("clickHelp", &M::clickHelp)
      .method("clickRank", &M::clickRank)
      .method("clickQuit", &M::clickQuit)
      .method("cickGetCoin", &M::cickGetCoin)
      .method("ShowGameCenter", &M::ShowGameCenter)
      .method("ClickUnlockLevel", &M::ClickUnlockLevel)
      .method("ClickClear", &M::ClickClear);
}

void CMenuBeginScript::Start() {
  KeyValueStore& store = engine().store();
  // A stored 0 counts as missing for the level keys.
  if (store.GetInt(MyConstant::keyNumberLevel) == 0) {
    store.SetInt(MyConstant::keyNumberLevel, kLevelCount);
  }
  if (store.GetInt(MyConstant::keyLevelMax) == 0) store.SetInt(MyConstant::keyLevelMax, 1);
  if (store.GetInt(MyConstant::keyLevelNow) == 0) store.SetInt(MyConstant::keyLevelNow, 1);
  if (store.GetInt(MyConstant::keyCoin) == 0) store.SetInt(MyConstant::keyCoin, 0);
  if (!store.Has(MyConstant::Key_Rate_Number)) store.SetInt(MyConstant::Key_Rate_Number, 0);
  if (textCoin) {
    textCoin->text = engine().localization().Format(
        "TextYourCoin", {std::to_string(store.GetInt(MyConstant::keyCoin))});
  }
  if (btGameCenter) btGameCenter->gameObject().SetActive(false);
  Invoke("LoadPlayScene", kAutoPlayDelay);
}

void CMenuBeginScript::clickPlay() {
  ButtonSound();
  engine().LoadScene("test");
}

void CMenuBeginScript::LoadPlayScene() { engine().LoadScene("test"); }

void CMenuBeginScript::clickMap() {
  ButtonSound();
  engine().LoadScene("MapLevel");
}

void CMenuBeginScript::clickHelp() {
  ButtonSound();
  engine().LoadScene("SceneItem");
}

void CMenuBeginScript::clickRank() {
  ButtonSound();
  engine().LoadScene("MainMenu");
}

void CMenuBeginScript::clickQuit() { engine().platform().Quit(); }

void CMenuBeginScript::ClickUnlockLevel() {
  engine().store().SetInt(MyConstant::keyLevelMax, kLevelCount);
  engine().store().SetInt(MyConstant::keyCoin, kUnlockedCoins);
}

void CMenuBeginScript::ClickClear() { engine().store().DeleteAll(); }

}  // namespace gm
