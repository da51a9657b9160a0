/*
 * Finds a depth's band by scanning a small table in order.
 */
#include "game/core/FishReveal.h"

namespace gm {

namespace {
struct RevealBand {
  std::int32_t deepest;
  int kinds;
};
// Must stay ordered from shallow to deep, since the first match wins: -100 misses -35 and -90,
// then fits -130 and gives 7.
constexpr RevealBand kRevealBands[] = {{-35, 3},   {-90, 5},   {-130, 7},  {-200, 9},  {-250, 11},
                                       {-295, 13}, {-350, 15}, {-400, 17}, {-440, 19}, {-485, 21}};
constexpr int kAllKinds = 23;
}  // namespace

int RevealedFishKinds(std::int32_t reach) {
  if (reach >= 0) return kAllKinds;
  for (const RevealBand& band : kRevealBands) {
    if (reach >= band.deepest) return band.kinds;
  }
  return kAllKinds;
}

}  // namespace gm
