#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/ui/ui_raycast.h"

namespace gm {

class Button;
class Engine;

// A simple player for headless runs: it starts each level, buys the upgrade it can afford,
// casts, steers the rising hook towards fish with a finger, collects every cast with the button
// it is offered, moves on to the next level when won and plays a lost level again. It acts
// only through touches, like a player, and reports what happened.
class AutoPlayer {
 public:
  // How well it plays. The simple player aims at once and misses nothing it goes for; a weak
  // one starts steering late, looks at the sea only now and then, aims off, lets fish go by
  // and steers around nothing.
  struct Skill {
    float steerAfter = 0;  // seconds into the rise before the finger moves
    float lookEvery = 0;   // seconds between two looks at the sea; 0 looks every frame
    float aimOff = 0;      // world units the finger may land beside its mark
    float letGo = 0;       // share of the fish it sees that it does not go for
    bool dodges = true;    // steers around bombs and big fish
    bool takesPickups = true;
    static Skill Simple() { return {}; }
    static Skill Weak() { return {1.0f, 0.6f, 1.6f, 0.4f, false, false}; }
  };
  struct LevelReport {
    int casts = 0;
    std::int64_t coinsEarned = 0;
    int upgrades = 0;
    int won = 0;
    int lost = 0;
    // Levels played (won or lost) up to the first win; 0 while never won.
    int triesToWin = 0;
  };
  struct Report {
    int casts = 0;
    int levelsWon = 0;
    int levelsLost = 0;
    int highestLevel = 0;
    std::int64_t coinsCollected = 0;
    int upgrades = 0;
    std::map<int, LevelReport> levels;
    // Game minutes at which the last of the levels was first won; negative until then.
    double allWonMinutes = -1;
    // Every level from the first to this one has been won at least once.
    int wonInARow() const;
  };

  AutoPlayer(Engine& engine, std::ostream& out, Skill skill = Skill::Simple(),
             std::uint64_t seed = 0);

  // Called once per frame before the engine's frame: looks at the screen and feeds touches.
  void Think();
  const Report& report() const { return report_; }
  // Game time has stood for a long while with nothing on screen the player knows to press;
  // a line starting "stuck:" has told where. The run should end.
  bool stuck() const { return stuck_; }
  void PrintSummary(double minutes) const;
  // Told the name of every panel that comes up (for screenshots).
  std::function<void(const std::string& panel)> onPanel;

 private:
  Engine& engine_;
  std::ostream& out_;
  Skill skill_;
  // Its own dice, so that how it plays never changes what the game draws.
  Random dice_;
  double riseStartedAt_ = -1;
  double lookedAt_ = -1;
  float aimX_ = 0;
  UiRaycaster raycaster_;
  Report report_;
  std::optional<Vec2> tapping_;  // a finger down on a button, lifted next frame
  bool steering_ = false;
  double realTime_ = 0;
  double nextActionTime_ = 0;
  double lastGameTime_ = -1;
  double gameTimeMovedAt_ = 0;  // real time of the last frame game time moved
  bool stuck_ = false;
  std::string lastPanel_;
  int castFish_ = 0;
  bool lastCastFull_ = true;
  std::vector<Vec3> hazards_;
  // The coins at the last look; none before the first, so a saved total is not an earning.
  std::optional<int> lastCoins_;

  bool TapBound(std::string_view method);
  bool Tap(Button* button);
  Button* FindBoundButton(std::string_view method) const;
  void SeePanels();
  void Steer();
  float SteerTarget(const Vec3& hook, bool room);
  bool BuyUpgrade();
  bool BuyFishKind();
  void CountCoins();
  LevelReport& ThisLevel();
  void Announce(const std::string& panel);
  void WatchGameTime();
  int Coins() const;
  int Level() const;
};

}  // namespace gm
