#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gm {

class KeyValueStore;

// The player's best result in one level.
struct LevelRecord {
  int best = 0;  // the highest tally the level ended with
  int goal = 0;  // the level's goal at the last play
  bool won = false;
  int plays = 0;  // levels played to their end

  bool operator==(const LevelRecord&) const = default;
};

// Kept as one text so that a level's result is saved in one write: entries
// "level:best:goal:won:plays" separated by ";".
inline constexpr std::string_view kLevelRecordsKey = "levelRecords";

// The saved records by level. Entries that cannot be read are left out; `damaged`, when
// given, tells whether there were any.
std::map<int, LevelRecord> ReadLevelRecords(const KeyValueStore& store, bool* damaged = nullptr);

// Counts a level played to its end with `score` against `goal`.
void RecordLevelResult(KeyValueStore& store, int level, int score, int goal, bool won);

}  // namespace gm
