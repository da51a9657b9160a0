#include "app/autoplay_run.h"

#include <fmt/format.h>

#include <iostream>

#include "engine/engine.h"
#include "game/autoplay/AutoPlayer.h"

namespace gm {

int RunAutoplay(Engine& engine, const AutoplayOptions& options,
                const std::function<void(const std::filesystem::path&)>& shoot) {
  AutoPlayer player(engine, std::cout,
                    options.weakPlayer ? AutoPlayer::Skill::Weak() : AutoPlayer::Skill::Simple(),
                    engine.config().seed + 1);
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
  const double gameSeconds = options.minutes * 60;
  // Game time stands while a panel waits for the player; one that stands for good ends the
  // run instead of playing frames of a still screen.
  while (engine.time().time < gameSeconds && !player.stuck() && !engine.platform().quitRequested) {
    player.Think();
    if (options.frame) {
      options.frame(dt);
    } else {
      engine.Frame(dt);
    }
  }
  player.PrintSummary(engine.time().time / 60);
  if (player.stuck()) return 4;
  const auto& r = player.report();
  return r.levelsWon >= 1 && r.highestLevel >= 3 ? 0 : 3;
}

}  // namespace gm
