/*
 * Keeps the level results as one text in the key-value store. Reading splits it into entries and
 * checks each one; recording reads them all, updates one level and writes the whole text back.
 * Entries that could not be read are therefore gone after the next save.
 */
#include "game/menus/front/LevelRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/store/store.h"
#include "game/core/UpgradeGrowth.h"

namespace gm {

namespace {

// Accepts exactly five whole numbers: "3:120:100:1:4" is level 3, best 120, goal 100, won, 4
// plays. The outputs hold usable values only when it returns true.
bool ReadEntry(std::string_view entry, int& level, LevelRecord& record) {
  std::array<int, 5> numbers{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::size_t end = std::min(entry.find(':', at), entry.size());
    const char* first = entry.data() + at;
    const char* last = entry.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, numbers[i]);
    if (ec != std::errc() || ptr != last || first == last) return false;
    // The entry must end at the fifth number and not before, which rejects both missing and extra
    // fields.
    if ((end == entry.size()) != (i + 1 == numbers.size())) return false;
    at = end + 1;
  }
  level = numbers[0];
  record = {numbers[1], numbers[2], numbers[3] != 0, numbers[4]};
  return level > 0 && (numbers[3] == 0 || numbers[3] == 1) && record.plays >= 0;
}

}  // namespace

std::map<int, LevelRecord> ReadLevelRecords(const KeyValueStore& store, bool* damaged) {
  std::map<int, LevelRecord> records;
  bool bad = false;
  std::string_view text = store.GetString(kLevelRecordsKey);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    int level = 0;
    LevelRecord record;
    // When a level appears twice, the first entry is kept and the second counts as damage.
    if (ReadEntry(text.substr(0, end), level, record) && !records.contains(level)) {
      records[level] = record;
    } else {
      bad = true;
    }
    // The bound covers the last entry, which has no ";" after it. A trailing ";" leaves nothing to
    // read and is not damage.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  if (damaged) *damaged = bad;
  return records;
}

void RecordLevelResult(KeyValueStore& store, int level, int score, int goal, bool won) {
  // ReadEntry rejects such levels, so a saved one would count as damage on the next read.
  if (level <= 0) return;
  auto records = ReadLevelRecords(store);
  auto [it, fresh] = records.try_emplace(level);
  LevelRecord& r = it->second;
  // A first result is taken as it is; compared with the default 0, a negative score would be lost.
  r.best = fresh ? score : std::max(r.best, score);
  r.goal = goal;
  r.won = r.won || won;
  r.plays = SaturatingAdd(r.plays, 1);
  std::string text;
  for (const auto& [l, e] : records) {
    if (!text.empty()) text += ';';
    text += fmt::format("{}:{}:{}:{}:{}", l, e.best, e.goal, e.won ? 1 : 0, e.plays);
  }
  store.SetString(kLevelRecordsKey, text);
}

}  // namespace gm
