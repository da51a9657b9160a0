#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/time/routine.h"
#include "game/core/EnumStateGame.h"

namespace gm {

class Button;
class GameObject;
class GamePlayScript;
class Image;
class Localization;
class LuoiCauScript;
class Text;
struct Sprite;

// The play scene's menu: heads-up display, pause, cast start, tutorial, sound button, fish
// gallery, result panel with its collects, upgrade panel, rate and hook-gift popups, level
// change, offline earnings, language. Every field is a designer reference into the play scene.
class CMenuPlayScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "CMenuPlayScript";
  static void Describe(TypeBuilder<CMenuPlayScript>& t);

  // Panels.
  GameObject* BgPlay = nullptr;
  GameObject* BgPause = nullptr;
  GameObject* BgPreWin = nullptr;
  GameObject* BgWin = nullptr;
  GameObject* BgRate = nullptr;
  GameObject* offlineEarnUI = nullptr;
  GameObject* fishUI = nullptr;
  GameObject* noInternet = nullptr;
  GameObject* popupHockGift = nullptr;
  GameObject* tutorial = nullptr;
  GameObject* ImageLength = nullptr;
  GameObject* popupLanguage = nullptr;
  // One per language index on the list's buttons: shown on the language in use.
  std::vector<GameObject*> languageMarks;

  // Buttons.
  Button* btCollectPreWin = nullptr;
  Button* btCollectX3 = nullptr;
  Button* btCollectX6 = nullptr;
  Button* btShareLose = nullptr;
  Button* btGameCenter = nullptr;
  Button* btHockSize = nullptr;
  Button* btLength = nullptr;
  Button* btOfflineEarn = nullptr;
  Button* btCollectOfflineEarn = nullptr;
  Button* btDoubleCollect = nullptr;
  Button* btOpenFishUI = nullptr;
  Button* btCloseFishUI = nullptr;
  Button* btSound = nullptr;
  Button* btCloseNoInternet = nullptr;
  Button* btUnlockHock = nullptr;
  Button* btClockHockPopup = nullptr;
  // The level-end panels' "previous level" buttons, hidden at the first level.
  std::vector<Button*> btBackLevels;

  // Texts.
  Text* textLevel = nullptr;
  Text* textTutorial = nullptr;
  Text* textNumberFish = nullptr;
  Text* textLengthPlay = nullptr;
  Text* textCoinTotal = nullptr;
  Text* textPreWinCoin = nullptr;
  Text* textHockSize = nullptr;
  Text* textPriceHockSize = nullptr;
  Text* textLength = nullptr;
  Text* textLengthPrice = nullptr;
  Text* textOfflineEarn = nullptr;
  Text* textOfflineEarnPrice = nullptr;
  Text* textScore = nullptr;

  // Images: upgrade buttons' fill bars, offer markers and touch hints; the gallery's fish in
  // gallery order; one object per hook type for the hook-gift popup.
  Image* imageFullHockSize = nullptr;
  Image* imageFullLength = nullptr;
  Image* imageFullEarnOffline = nullptr;
  Image* imageVideoHockSize = nullptr;
  Image* imageVideoLength = nullptr;
  Image* imageVideoEarnOffline = nullptr;
  Image* imageTouchHockSize = nullptr;
  Image* imageTouchLength = nullptr;
  Image* imageTouchEarnOffline = nullptr;
  std::vector<Image*> FishImages;
  std::vector<GameObject*> imageHocks;

  // The two faces of the sound button.
  const Sprite* spriteSoundOn = nullptr;
  const Sprite* spriteSoundOff = nullptr;

  void Start() override;
  // Holds the sea while a panel between casts waits, and follows the level's end.
  void LateUpdate() override;
  void OnDestroy() override;

  // Heads-up display, cast start, pause and exits.
  void GetLuoiCau();
  void clickRestart();
  void clickPause();
  void clickContinue();
  void clickBack();
  void clickItems();
  void ShowImageLength(bool b);
  Routine UpdateLengthPlay();
  Routine UpdateNumberFishText();
  void ShowTutorial();
  void HideTutorial();
  void ClickSound();
  void ClickOpenFishUI();
  void ClickCloseFishUI();
  void ShowNoInternet();
  void HideNoInternet();
  void ClickGameCenter();
  void ClickGetCoin();

  // A panel between casts is up (result, upgrades, a popup, the gallery): the sea stands while
  // the player reads it.
  bool WaitsForThePlayer() const;

  // Result panel, collects, upgrade panel entry, popups, level change.
  void ShowPreWin();
  Routine ShowPreWinWhenLanded();
  void ClickCollect();
  void ClickCollectMoreX3();
  void ClickCollectMoreX6();
  void ShowWin();
  void ClickUnlockHock();
  void ClickCLoseUnlockHock();
  void ClickRatePopup();
  void ClickCloseRatePopup();
  void clickLike();
  void ClickShareFaceWin();
  void ClickShareFaceLose();
  void clickNextLevel();
  // The lost panel's continue: the same level again.
  void clickReplayLevel();
  void clickBackLevel();
  // The coin total and the upgrade buttons, after anything that changed the coins.
  void RedrawCoins();
  // The level has ended and credited the cast: back to the upgrade panel under the level's
  // end panels.
  void CloseResultPanel();
  // Leaving an ended level through its panel: what landed after the end is credited now.
  void SettleEndedLevel();

  // Upgrade buttons.
  void SetTextMenuWin();
  void ClickHockSize();
  void ClickLength();
  void ClickEarnOffline();

  // Coins earned while away.
  void CheckOfflineEarn();
  void ClickCollectEarnOffline();
  void ClickCollectDoubleEarnOffline();

  // Language: the default from the device, the switch by index, the service's notification,
  // and the pause panel's list of languages.
  void SetDefaultLanguage();
  void SetLanguage(int index);
  void OnChangeLanguage(Localization& service);
  void ClickOpenLanguage();
  void ClickCloseLanguage();
  void ClickChooseLanguage(int index);

 private:
  LuoiCauScript* luoiCauScript = nullptr;
  std::int32_t score = 0;  // the coins on offer while the offline-earnings popup is open
  // What the pause interrupted, given back on continue: the start panel's stopped clock, an
  // ended level's state.
  EnumStateGame stateBeforePause_ = EnumStateGame::Play;
  float timeScaleBeforePause_ = 1;
  std::string myLanguage;
  Localization* localization = nullptr;
  int languageToken_ = 0;
  bool levelEndSeen_ = false;

  void AddListeners();
  void ShowLevelText();
  void BeginLanguage();
  void ShowLanguageMarks();
  void CollectOffline(std::int32_t times);
  void ShowSoundFace();
  GamePlayScript* FindGamePlay() const;
  // Credits `times` the cast value, empties the tally and returns to the upgrade panel;
  // false when there is no level play object to read the tally from.
  bool Collect(std::int32_t times);
  void ShowHookGift();
  void OfferMultiplied(bool offered);
  void DrawHockSizeButton(std::int32_t coins, std::int32_t lengthIndex);
  void DrawLengthButton(std::int32_t coins, std::int32_t lengthIndex);
  void DrawOfflineEarnButton(std::int32_t coins);
  void SetUpgradeValueTexts();
  char depthDigits_[12] = {};
  // The cast display's numbers, written when it shows and then every 0.2 s.
  void WriteDepth();
  void WriteFishCount();
};

}  // namespace gm
