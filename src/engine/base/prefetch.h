#pragma once

namespace gm {

// Asks for the memory at `p` ahead of its use. Loops over objects spread across the heap (a
// shoal of thousands) read each one's memory a few steps before they reach it, so that its
// fetch overlaps the work on the ones before instead of stalling the loop.
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

// How many items ahead such a loop asks for an item's memory; what that item points to is
// asked for half as far ahead, once the item itself has arrived.
inline constexpr unsigned kPrefetchAhead = 8;

}  // namespace gm
