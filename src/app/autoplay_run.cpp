#include "app/autoplay_run.h"

#include <fmt/format.h>

#include <iostream>

#include "engine/engine.h"
#include "game/autoplay/AutoPlayer.h"

namespace gm {

int RunAutoplay(Engine& engine, const AutoplayOptions& options,
                const std::function<void(const std::filesystem::path&)>& shoot) {
  AutoPlayer player(engine, std::cout);
  int pictures = 0;
  if (!options.screenshotDir.empty()) {
    std::filesystem::create_directories(options.screenshotDir);
    player.onPanel = [&](const std::string& panel) {
      std::string name = panel;
      std::replace(name.begin(), name.end(), ' ', '-');
      shoot(options.screenshotDir / fmt::format("{:04}-{}.png", ++pictures, name));
    };
  }
  const float dt = 1.0f / 60.0f;
  // Game time stops behind the start panel; a cap on frames keeps a stuck game from running
  // for ever.
  const double gameSeconds = options.minutes * 60;
  const long maxFrames = static_cast<long>(gameSeconds / dt) * 4 + 600;
  long frames = 0;
  while (engine.time().time < gameSeconds && frames < maxFrames &&
         !engine.platform().quitRequested) {
    player.Think();
    if (options.frame) {
      options.frame(dt);
    } else {
      engine.Frame(dt);
    }
    ++frames;
  }
  player.PrintSummary(engine.time().time / 60);
  const auto& r = player.report();
  return r.levelsWon >= 1 && r.highestLevel >= 3 ? 0 : 3;
}

}  // namespace gm
