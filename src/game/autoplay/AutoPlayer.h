#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/base/math.h"
#include "engine/ui/ui_raycast.h"

namespace gm {

class Button;
class Engine;

// A simple player for headless runs: it starts each level, buys the upgrade it can afford,
// casts, steers the rising hook towards fish with a finger, collects, and moves on to the next
// level when won. It acts only through touches, like a player, and reports what happened.
class AutoPlayer {
 public:
  struct Report {
    int casts = 0;
    int levelsWon = 0;
    int levelsLost = 0;
    int highestLevel = 0;
    std::int64_t coinsCollected = 0;
    int upgrades = 0;
  };

  AutoPlayer(Engine& engine, std::ostream& out);

  // Called once per frame before the engine's frame: looks at the screen and feeds touches.
  void Think();
  const Report& report() const { return report_; }
  void PrintSummary(double minutes) const;
  // Told the name of every panel that comes up (for screenshots).
  std::function<void(const std::string& panel)> onPanel;

 private:
  Engine& engine_;
  std::ostream& out_;
  UiRaycaster raycaster_;
  Report report_;
  std::optional<Vec2> tapping_;  // a finger down on a button, lifted next frame
  bool steering_ = false;
  double realTime_ = 0;
  double nextActionTime_ = 0;
  std::optional<int> pendingCollectFrom_;
  std::string lastPanel_;
  int castFish_ = 0;

  bool TapBound(std::string_view method);
  bool Tap(Button* button);
  Button* FindBoundButton(std::string_view method) const;
  void SeePanels();
  void Steer();
  bool BuyUpgrade();
  void Announce(const std::string& panel);
  int Coins() const;
  int Level() const;
};

}  // namespace gm
