#pragma once

#include <cstdint>

namespace gm {

// How many fish kinds, in gallery order, a line reaching down to y = reach has shown the
// player: the shallowest band that holds the reach decides; no reach at all, or one past the
// last band, shows every kind.
int RevealedFishKinds(std::int32_t reach);

}  // namespace gm
