#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace gm {

class Engine;

struct AutoplayOptions {
  double minutes = 15;
  std::filesystem::path screenshotDir;  // empty: no pictures
  // Runs one frame of `dt` (e.g. timed and drawn); empty: the engine's frame alone.
  std::function<void(float dt)> frame;
};

// Plays `minutes` of game time as fast as the machine allows, one line per cast and per level
// end, then a summary. `shoot` saves a picture of the current frame to a path.
int RunAutoplay(Engine& engine, const AutoplayOptions& options,
                const std::function<void(const std::filesystem::path&)>& shoot);

}  // namespace gm
