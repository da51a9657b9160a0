/*
 * Builds store page addresses from the game's settings and has the platform open them. Both
 * OpenStorePage overloads load the settings anew on each call, so a missing one throws before
 * anything opens.
 */
#include "game/menus/front/StoreLink.h"

#include <fmt/format.h>

#include "engine/data/data_error.h"
#include "engine/engine.h"
#include "engine/platform/web_address.h"
#include "game/game_config.h"

namespace gm {

std::string StoreLinks::StorePage(std::string_view appId) const {
  // The id may come from scene data or the driver: it can add nothing to the address.
  return fmt::format("{}/store/apps/details?id={}", storeAddress, EncodeUrlComponent(appId));
}

StoreLinks StoreLinks::Of(Engine& engine) {
  const auto dataDir = engine.resources().dataDir();
  GameConfig config = LoadGameConfig(dataDir);
  // The pairs point into config, so the strings checked here are the ones moved out below. The
  // first empty one in this order is named in the error.
  for (const auto& [name, value] : {std::pair{"storeAddress", &config.storeAddress},
                                    std::pair{"storeAppId", &config.storeAppId},
                                    std::pair{"socialAddress", &config.socialAddress}}) {
    if (value->empty()) {
      throw DataError(fmt::format("{}: \"{}\" is missing; the game's links need it",
                                  (dataDir / "game.json").string(), name));
    }
  }
  return {std::move(config.storeAddress), std::move(config.storeAppId),
          std::move(config.socialAddress)};
}

void OpenStorePage(Engine& engine) { engine.platform().OpenUrl(StoreLinks::Of(engine).linkRate()); }

// All three settings must be present here too, though only the store address is used.
void OpenStorePage(Engine& engine, std::string_view appId) {
  engine.platform().OpenUrl(StoreLinks::Of(engine).StorePage(appId));
}

}  // namespace gm
