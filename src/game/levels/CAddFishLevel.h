/*
 * Makes a spawn script class for a level number from one template: the number picks the level's
 * shape from a table and spells the type name, both at compile time.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/levels/LevelShapes.h"
#include "game/levels/LevelSpawnScript.h"

namespace gm {

namespace level_spawn_detail {
// "CAddFishLevel" and the level's number, spelled at compile time.
template <int Level>
struct SpawnerName {
  static_assert(Level >= 1 && Level < 100);
  static constexpr std::string_view kPrefix = "CAddFishLevel";
  // The prefix has 13 characters, so level 7 needs 14 and level 12 needs 15.
  static constexpr std::size_t kLength = kPrefix.size() + (Level >= 10 ? 2 : 1);
  static constexpr std::array<char, kLength> kChars = [] {
    std::array<char, kLength> out{};
    std::size_t n = 0;
    for (char c : kPrefix) out[n++] = c;
    // Level 12 writes '1' here and '2' below; level 7 skips this line.
    if (Level >= 10) out[n++] = static_cast<char>('0' + Level / 10);
    out[n] = static_cast<char>('0' + Level % 10);
    return out;
  }();
  // The array has no terminating zero, so the view must carry its length.
  static constexpr std::string_view kName{kChars.data(), kLength};
};
}  // namespace level_spawn_detail

// The spawn script of one level, with that level's shape.
template <int Level>
class CAddFishLevel : public LevelSpawnScript {
 public:
  static_assert(Level >= 1 && Level <= kLevelCount);
  static constexpr std::string_view kTypeName = level_spawn_detail::SpawnerName<Level>::kName;
  // Levels count from 1 and the table from 0.
  static constexpr LevelShape kShape = kLevelShapes[Level - 1];
  static void Describe(TypeBuilder<CAddFishLevel>& t) { DescribeLevelSpawnScript(t); }

  CAddFishLevel() : LevelSpawnScript(kShape) {}
};

}  // namespace gm
