/*
 * Sets up the play scene's menu and looks after the parts that belong to no single panel: the
 * level text, the button wiring and the sound button's face. Start follows a set order: language
 * first, then the upgrade panel, then the offline offer that may open with it, and last a delayed
 * search for the hook. Presses run the handlers wired here, while Invoke and StartRoutine name
 * methods that Describe lists. The level and the sound setting are read from the key-value store
 * at each redraw, so the menu keeps no copy that could go stale.
 */
#include "game/menus/play/CMenuPlayScript.h"

#include <fmt/format.h>

#include <utility>

#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/MyConstant.h"
#include "game/levels/LevelCount.h"
#include "game/menus/play/PanelSteps.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {
// Seconds between Start and the first search for the hook.
constexpr float kFindHookDelay = 0.25f;
// These two values are what the store holds under keySound, so changing them would make settings
// already saved read wrongly.
constexpr int kSoundOn = 1;
constexpr int kSoundOff = 0;
}  // namespace

// Ties each name to its member. The names are plain strings the compiler does not check against
// the members, odd spellings included, so renaming a member does not rename its entry.
void CMenuPlayScript::Describe(TypeBuilder<CMenuPlayScript>& t) {
  using M = CMenuPlayScript;
  // The private state, such as the offline score and what the pause saved, is left out. Every
  // method that this class starts by name, through Invoke or StartRoutine, is in the list:
  // GetLuoiCau, ShowTutorial, HideTutorial, UpdateLengthPlay, UpdateNumberFishText and
  // ShowPreWinWhenLanded. A new one started that way should be entered here under the same string.
  t.field("BgPlay", &M::BgPlay)
      .field("BgPause", &M::BgPause)
      .field("BgPreWin", &M::BgPreWin)
      .field("BgWin", &M::BgWin)
      .field("BgRate", &M::BgRate)
      .field("offlineEarnUI", &M::offlineEarnUI)
      .field("fishUI", &M::fishUI)
      .field("noInternet", &M::noInternet)
      .field("popupHockGift", &M::popupHockGift)
      .field("tutorial", &M::tutorial)
      .field("ImageLength", &M::ImageLength)
      .field("popupLanguage", &M::popupLanguage)
      .field("languageMarks", &M::languageMarks)
      .field("btCollectPreWin", &M::btCollectPreWin)
      .field("btCollectX3", &M::btCollectX3)
      .field("btCollectX6", &M::btCollectX6)
      .field("btShareLose", &M::btShareLose)
      .field("btGameCenter", &M::btGameCenter)
      .field("btHockSize", &M::btHockSize)
      .field("btLength", &M::btLength)
      .field("btOfflineEarn", &M::btOfflineEarn)
      .field("btCollectOfflineEarn", &M::btCollectOfflineEarn)
      .field("btDoubleCollect", &M::btDoubleCollect)
      .field("btOpenFishUI", &M::btOpenFishUI)
      .field("btCloseFishUI", &M::btCloseFishUI)
      .field("btSound", &M::btSound)
      .field("btCloseNoInternet", &M::btCloseNoInternet)
      .field("btUnlockHock", &M::btUnlockHock)
      .field("btClockHockPopup", &M::btClockHockPopup)
      .field("btBackLevels", &M::btBackLevels)
      .field("textLevel", &M::textLevel)
      .field("textTutorial", &M::textTutorial)
      .field("textNumberFish", &M::textNumberFish)
      .field("textLengthPlay", &M::textLengthPlay)
      .field("textCoinTotal", &M::textCoinTotal)
      .field("textPreWinCoin", &M::textPreWinCoin)
      .field("textHockSize", &M::textHockSize)
      .field("textPriceHockSize", &M::textPriceHockSize)
      .field("textLength", &M::textLength)
      .field("textLengthPrice", &M::textLengthPrice)
      .field("textOfflineEarn", &M::textOfflineEarn)
      .field("textOfflineEarnPrice", &M::textOfflineEarnPrice)
      .field("textScore", &M::textScore)
      .field("imageFullHockSize", &M::imageFullHockSize)
      .field("imageFullLength", &M::imageFullLength)
      .field("imageFullEarnOffline", &M::imageFullEarnOffline)
      .field("imageVideoHockSize", &M::imageVideoHockSize)
      .field("imageVideoLength", &M::imageVideoLength)
      .field("imageVideoEarnOffline", &M::imageVideoEarnOffline)
      .field("imageTouchHockSize", &M::imageTouchHockSize)
      .field("imageTouchLength", &M::imageTouchLength)
      .field("imageTouchEarnOffline", &M::imageTouchEarnOffline)
      .field("FishImages", &M::FishImages)
      .field("imageHocks", &M::imageHocks)
      .field("spriteSoundOn", &M::spriteSoundOn)
      .field("spriteSoundOff", &M::spriteSoundOff)
      .method("GetLuoiCau", &M::GetLuoiCau)
      .method("clickRestart", &M::clickRestart)
      .method("clickPause", &M::clickPause)
      .method("clickContinue", &M::clickContinue)
      .method("clickBack", &M::clickBack)
      .method("clickItems", &M::clickItems)
      .method("ShowImageLength", &M::ShowImageLength)
      .method("UpdateLengthPlay", &M::UpdateLengthPlay)
      .method("UpdateNumberFishText", &M::UpdateNumberFishText)
      .method("ShowTutorial", &M::ShowTutorial)
      .method("HideTutorial", &M::HideTutorial)
      .method("ClickSound", &M::ClickSound)
      .method("ClickOpenFishUI", &M::ClickOpenFishUI)
      .method("ClickCloseFishUI", &M::ClickCloseFishUI)
      .method("ShowNoInternet", &M::ShowNoInternet)
      .method("HideNoInternet", &M::HideNoInternet)
      .method("ClickGameCenter", &M::ClickGameCenter)
      .method("ClickGetCoin", &M::ClickGetCoin)
      .method("ShowPreWin", &M::ShowPreWin)
      .method("ShowPreWinWhenLanded", &M::ShowPreWinWhenLanded)
      .method("ClickCollect", &M::ClickCollect)
      .method("ClickCollectMoreX3", &M::ClickCollectMoreX3)
      .method("ClickCollectMoreX6", &M::ClickCollectMoreX6)
      .method("ShowWin", &M::ShowWin)
      .method("ClickUnlockHock", &M::ClickUnlockHock)
      .method("ClickCLoseUnlockHock", &M::ClickCLoseUnlockHock)
      .method("ClickRatePopup", &M::ClickRatePopup)
      .method("ClickCloseRatePopup", &M::ClickCloseRatePopup)
      .method("clickLike", &M::clickLike)
      .method("ClickShareFaceWin", &M::ClickShareFaceWin)
      .method("ClickShareFaceLose", &M::ClickShareFaceLose)
      .method("clickNextLevel", &M::clickNextLevel)
      .method("clickReplayLevel", &M::clickReplayLevel)
      .method("clickBackLevel", &M::clickBackLevel)
      .method("RedrawCoins", &M::RedrawCoins)
      .method("CloseResultPanel", &M::CloseResultPanel)
      .method("SetTextMenuWin", &M::SetTextMenuWin)
      .method("ClickHockSize", &M::ClickHockSize)
      .method("ClickLength", &M::ClickLength)
      .method("ClickEarnOffline", &M::ClickEarnOffline)
      .method("CheckOfflineEarn", &M::CheckOfflineEarn)
      .method("ClickCollectEarnOffline", &M::ClickCollectEarnOffline)
      .method("ClickCollectDoubleEarnOffline", &M::ClickCollectDoubleEarnOffline)
      .method("SetDefaultLanguage", &M::SetDefaultLanguage)
      .method("SetLanguage", &M::SetLanguage)
      .method("ClickOpenLanguage", &M::ClickOpenLanguage)
      .method("ClickCloseLanguage", &M::ClickCloseLanguage)
      .method("ClickChooseLanguage", &M::ClickChooseLanguage);
}

// Brings the menu from its scene state to the upgrade panel. The steps depend on one another: the
// saved defaults are written before they are read, and the buttons of the offline popup are wired
// before CheckOfflineEarn can open it.
void CMenuPlayScript::Start() {
  KeyValueStore& store = engine().store();
  // Hidden at every start, since its handler does nothing.
  ShowObjectOf(btGameCenter, false);
  // Written here in whatever language is in use; if BeginLanguage switches it, OnChangeLanguage
  // writes the text again.
  ShowLevelText();
  // There is no level before the first.
  if (ReadLevelNow(store) <= 1) {
    for (Button* back : btBackLevels) ShowObjectOf(back, false);
  }

  BeginLanguage();

  // Runs on from here, whether or not a cast is under way, and writes for the first time after 0.2
  // seconds. A new cast does not wait for it: clickRestart writes the count itself.
  StartRoutine("UpdateNumberFishText", UpdateNumberFishText());
  AddListeners();

  // The first run saves the sound as on, so ShowSoundFace finds one of the two values it knows. A
  // setting already saved is left alone.
  if (!store.Has(MyConstant::keySound)) store.SetInt(MyConstant::keySound, kSoundOn);
  ShowSoundFace();

  // The scene opens on the upgrade panel, not in a cast. ShowWin also draws the coin total and may
  // open the hook gift popup.
  ShowWin();

  // The two offline buttons are wired here and not in the AddListeners table; entering them there
  // as well would run each collect twice per press.
  if (btCollectOfflineEarn) {
    btCollectOfflineEarn->AddListener([this] {
      if (alive()) ClickCollectEarnOffline();
    });
  }
  if (btDoubleCollect) {
    btDoubleCollect->AddListener([this] {
      if (alive()) ClickCollectDoubleEarnOffline();
    });
  }
  // Comes after ShowWin, so the offer opens with the upgrade panel already drawn. Collecting it
  // calls ShowWin again, which redraws the coins with the credit included.
  CheckOfflineEarn();

  // Fills the hook pointer ahead of the first cast. A quicker press is no problem, because
  // clickRestart searches again itself.
  Invoke("GetLuoiCau", kFindHookDelay);
}

// Called at the start and again at each change of language. The number is passed as text to the
// "TextLevel" entry, so level 3 fills it with "3" and the wording around it comes from the
// language in use.
void CMenuPlayScript::ShowLevelText() {
  if (!textLevel) return;
  const int level = ReadLevelNow(engine().store());
  engine().localization().FormatInto(textLevel->text, "TextLevel", {std::to_string(level)});
}

// Wires the buttons from one table of button and method. Called once, from Start: a second call
// would add every listener again, and ClickSound, for one, would then flip the sound twice per
// press and leave it unchanged.
void CMenuPlayScript::AddListeners() {
  // The order is the order in which a shared button would run them.
  const std::pair<Button*, void (CMenuPlayScript::*)()> listeners[] = {
      {btHockSize, &CMenuPlayScript::ClickHockSize},
      {btLength, &CMenuPlayScript::ClickLength},
      {btOfflineEarn, &CMenuPlayScript::ClickEarnOffline},
      {btCloseFishUI, &CMenuPlayScript::ClickCloseFishUI},
      {btOpenFishUI, &CMenuPlayScript::ClickOpenFishUI},
      {btCollectPreWin, &CMenuPlayScript::ClickCollect},
      {btCollectX3, &CMenuPlayScript::ClickCollectMoreX3},
      {btCollectX6, &CMenuPlayScript::ClickCollectMoreX6},
      {btCloseNoInternet, &CMenuPlayScript::HideNoInternet},
      {btUnlockHock, &CMenuPlayScript::ClickUnlockHock},
      {btClockHockPopup, &CMenuPlayScript::ClickCLoseUnlockHock},
      {btSound, &CMenuPlayScript::ClickSound},
  };
  for (const auto& [button, method] : listeners) {
    // A button the scene does not set is left out, and the rest are still wired.
    if (!button) continue;
    // A copy to capture: clang before 16 cannot capture a structured binding.
    const auto handler = method;
    // The button keeps this lambda with a bare pointer to the menu, so a press is dropped once
    // alive() is false. Otherwise the stored member pointer is called on this menu: a press on
    // btSound runs ClickSound.
    button->AddListener([this, handler] {
      if (alive()) (this->*handler)();
    });
  }
}

// Picks the sprite from the saved setting: 1 gives spriteSoundOn, 0 gives spriteSoundOff, and any
// other value leaves the face as it is. The image is looked for on the button's own object;
// without a button or an image there is nothing to draw.
void CMenuPlayScript::ShowSoundFace() {
  Image* face = btSound ? btSound->gameObject().GetComponent<Image>() : nullptr;
  if (!face) return;
  const int sound = engine().store().GetInt(MyConstant::keySound);
  if (sound == kSoundOn) {
    face->sprite = spriteSoundOn;
  } else if (sound == kSoundOff) {
    face->sprite = spriteSoundOff;
  }
}

void CMenuPlayScript::ClickSound() {
  // The service flips the saved switch and the music; the face follows what it saved.
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ChangeSound();
  // Must follow ChangeSound, because the face is read from the store. Without the sound helper
  // nothing has been flipped, and the same face is drawn again.
  ShowSoundFace();
}

}  // namespace gm
