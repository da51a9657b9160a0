#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/time/routine.h"
#include "game/core/CastLedger.h"

namespace gm {

class GameObject;
class Text;

// The running level: the cast's score tally with its floating "+$" texts, the level's progress
// towards its goal, and the once-a-second level clock that ends the level in a win (goal
// reached) or a loss (time out below the goal).
class GamePlayScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "GamePlayScript";
  static void Describe(TypeBuilder<GamePlayScript>& t);

  float timePlay = 0;
  // The cast's tally (the field "score"): what it has brought up since the last collect.
  CastLedger cast;
  std::int32_t scoreMax = 0;
  // What the player has brought up during this level, losses included; no collect empties it.
  // The goal, the early win and the time-out are decided on it. A loss takes at most what is
  // there: it never reads below 0, so what the top bar shows is what counts.
  std::int32_t levelScore = 0;
  Text* textScore = nullptr;
  Text* textTime = nullptr;
  GameObject* preEndGameUI = nullptr;
  GameObject* preWin = nullptr;
  GameObject* preLose = nullptr;
  GameObject* BgWin = nullptr;
  GameObject* BgLose = nullptr;
  GameObject* BgRate = nullptr;
  GameObject* MyAds = nullptr;
  // The floating score texts go in the canvas just under this panel (the upgrade board), so
  // that it, the result panel and every popup cover them; over the play HUD they float free.
  GameObject* scoreTextsUnder = nullptr;

  void Start() override;
  void OnDestroy() override;

  // Takes `s` into the cast's tally and the level's progress with a floating text; a loss
  // names what caused it.
  void UpdateScore(int s) { UpdateScore(s, LossCause::kNone); }
  void UpdateScore(int s, LossCause cause);
  // The same without a floating text (the bomb shows its own where it went off).
  void AddScore(int s) { AddScore(s, LossCause::kNone); }
  void AddScore(int s, LossCause cause);
  // A level without a goal cannot be won.
  bool HasGoal() const { return scoreMax > 0; }
  bool ended() const { return ended_; }
  void AddText(std::string text, Vec3 Worldposition, float timeDestroy);
  void ShareFaceSuccess();
  // Shows the progress against the goal and the time left, as they are now.
  void ShowTexts();
  // One second of the level clock.
  void changeTextTime();
  // True when every fish still swimming is a big fish.
  bool checkNullFish() const;
  bool IsLevelShowRatePopup() const;

  void ShowPreWin();
  void ShowPreLose();
  void ShowWinMenu();
  void ShowMenuWin();
  void ShowLoseMenu();
  void ShowMenuLose();

  // Drives changeTextTime once per second of game time while the scene lives.
  Routine LevelClock();
  // The time is out: brings the hook up and decides the level once its catches have landed.
  Routine DecideWhenLanded();

 private:
  bool ended_ = false;

  void Win();
  void Lose();
  // The end of the level: the sea stands, the cast still waiting on the result panel is
  // credited once and the rig comes back to rest. What lands after it waits on the end panel.
  void EndLevel();
  void ReelInHook();
  void ShowProgress();
  void ShowTime();
};

}  // namespace gm
