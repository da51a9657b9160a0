/*
 * Keeps one clock per lane and adds each frame's game time to those that nobody holds.
 */
#include "engine/time/time_lanes.h"

#include <algorithm>

namespace gm {

void TimeLanes::Hold(TimeLane lane, const void* holder, bool held) {
  if (lane == kGameLane || lane >= kTimeLanes) return;
  std::vector<const void*>& holders = lanes_[lane].holders;
  const auto it = std::find(holders.begin(), holders.end(), holder);
  // A holder is listed once: holding twice still takes one release, and releasing without holding
  // changes nothing.
  if (held && it == holders.end()) holders.push_back(holder);
  if (!held && it != holders.end()) holders.erase(it);
}

void TimeLanes::Advance(float gameDelta) {
  for (TimeLane lane = 0; lane < kTimeLanes; ++lane) {
    Lane& l = lanes_[lane];
    l.delta = held(lane) ? 0.0f : gameDelta;
    l.now += l.delta;
  }
}

void TimeLanes::ReleaseAll() {
  for (Lane& l : lanes_) l.holders.clear();
}

}  // namespace gm
