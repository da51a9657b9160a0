#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace gm {

class Engine;

struct AutoplayOptions {
  double minutes = 15;
  // The simple player, or a weak one that steers late and misses often.
  bool weakPlayer = false;
  std::filesystem::path screenshotDir;  // empty: no pictures
  // Runs one frame of `dt` (e.g. timed and drawn); empty: the engine's frame alone.
  std::function<void(float dt)> frame;
};

// Plays `minutes` of game time as fast as the machine allows, one line per cast and per level
// end, then a summary. `shoot` saves a picture of the current frame to a path. Returns 0, 3
// when level 1 was not won or level 3 not reached, 4 when the player got stuck (game time
// stood still on a screen it could not leave).
int RunAutoplay(Engine& engine, const AutoplayOptions& options,
                const std::function<void(const std::filesystem::path&)>& shoot);

}  // namespace gm
