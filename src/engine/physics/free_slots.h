#pragma once

#include <cstdint>
#include <vector>

namespace gm {

// A slot of `slots` for a new record: one given back earlier, else a new one at the end. Slots
// keep their numbers, so other records can name them.
template <class Rec>
std::uint32_t TakeSlot(std::vector<Rec>& slots, std::vector<std::uint32_t>& free) {
  if (free.empty()) {
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
  }
  const std::uint32_t slot = free.back();
  free.pop_back();
  return slot;
}

}  // namespace gm
