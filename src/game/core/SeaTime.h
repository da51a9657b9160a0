#pragma once

#include "engine/time/time_lanes.h"

namespace gm {

// The lane of game time the sea's rules run on: the spawners, the duck and its snaps, pickups
// and bombs adrift, clams, starfish, the level clock and the hook's speed charge. A panel
// between casts and the end of the level hold it, so nothing in the sea moves on while the
// player is not fishing; what only looks alive (waves, bubbles, tails, swimming fish, the
// panels' own motion) runs on game time.
inline constexpr TimeLane kSeaTime = 1;

}  // namespace gm
