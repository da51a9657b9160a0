#pragma once

#include <string>
#include <string_view>

namespace gm {

class Engine;

// The game's social network application, the default of the share's app_id.
inline constexpr std::string_view AppIDFace = "913502786641094";

// The web addresses the game links to, from data/game.json.
struct StoreLinks {
  std::string storeAddress;
  std::string storeAppId;
  std::string socialAddress;

  // The store page of an app: the store's address, "/store/apps/details?id=" and the id,
  // encoded as a value of the address's query.
  std::string StorePage(std::string_view appId) const;
  // The game's own store page, opened by the like and rate buttons and sent in a share.
  std::string linkRate() const { return StorePage(storeAppId); }
  std::string linkShareApp() const { return linkRate(); }

  // Throws DataError naming game.json when a setting the links need is missing.
  static StoreLinks Of(Engine& engine);
};

// Opens the store page of an app (by default the game's own) through the platform.
void OpenStorePage(Engine& engine);
void OpenStorePage(Engine& engine, std::string_view appId);

}  // namespace gm
