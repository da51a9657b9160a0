#pragma once

#include <algorithm>

#include "engine/store/store.h"
#include "game/core/MyConstant.h"

namespace gm {

// The levels that exist. A save may hold level numbers past the last level; those read as the
// last level, so no play starts on a level that has no spawner and the highest level reached
// never passes the last one.
inline constexpr int kLevelCount = 25;

inline int ReadLevelKey(const KeyValueStore& store, std::string_view key) {
  return std::min(store.GetInt(key), kLevelCount);
}
inline int ReadLevelNow(const KeyValueStore& store) {
  return ReadLevelKey(store, MyConstant::keyLevelNow);
}
inline int ReadLevelMax(const KeyValueStore& store) {
  return ReadLevelKey(store, MyConstant::keyLevelMax);
}
inline int ReadNumberLevel(const KeyValueStore& store) {
  return ReadLevelKey(store, MyConstant::keyNumberLevel);
}

}  // namespace gm
