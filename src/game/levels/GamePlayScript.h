#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/time/routine.h"

namespace gm {

class GameObject;
class Text;

// The running level: the score tally with its floating "+$" texts, and the once-a-second level
// clock that ends the level in a win (goal reached) or a loss (time out below the goal).
class GamePlayScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "GamePlayScript";
  static void Describe(TypeBuilder<GamePlayScript>& t);

  float timePlay = 0;
  std::int32_t score = 0;
  std::int32_t scoreMax = 0;
  Text* textScore = nullptr;
  Text* textTime = nullptr;
  GameObject* preEndGameUI = nullptr;
  GameObject* preWin = nullptr;
  GameObject* preLose = nullptr;
  GameObject* BgWin = nullptr;
  GameObject* BgLose = nullptr;
  GameObject* BgRate = nullptr;
  GameObject* MyAds = nullptr;

  void Start() override;

  void UpdateScore(int s);
  // Changes the tally without a floating text (the bomb shows its own).
  void AddScore(int s);
  void AddText(std::string text, Vec3 Worldposition, float timeDestroy);
  void ShareFaceSuccess();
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

 private:
  void Win();
  void Lose();
};

}  // namespace gm
