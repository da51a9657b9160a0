#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace gm {

// Game time for a part of the world. Lane 0 is game time itself; a game gives the other lanes
// to kinds of components (in their type tables) and can hold a lane while the rest of the
// world runs on. A held lane's components get a frame time of 0 and no fixed steps, their
// routines and delayed calls wait, and the bodies of their objects stay where they are. A time
// scale of 0 stands every lane.
using TimeLane = std::uint8_t;
inline constexpr TimeLane kGameLane = 0;
inline constexpr std::size_t kTimeLanes = 4;

class TimeLanes {
 public:
  // Holds `lane` on behalf of `holder`, or lets it go; the lane stands while anyone holds it.
  // Game time itself is never held.
  void Hold(TimeLane lane, const void* holder, bool held);
  bool held(TimeLane lane) const { return lane != kGameLane && !lanes_[lane].holders.empty(); }
  // Seconds the lane has run: game time less the time it stood.
  double now(TimeLane lane) const { return lanes_[lane].now; }
  // This frame's time on the lane.
  float deltaTime(TimeLane lane) const { return lanes_[lane].delta; }

  // The frame's game time passes on every lane that is not held.
  void Advance(float gameDelta);
  // A new scene: the holders of the old one are gone.
  void ReleaseAll();

 private:
  struct Lane {
    double now = 0;
    float delta = 0;
    std::vector<const void*> holders;
  };
  std::array<Lane, kTimeLanes> lanes_;
};

}  // namespace gm
