#pragma once

#include <string_view>

namespace gm {

class KeyValueStore;

// Hook types: 0 is the hook owned from the start, 1 to 6 are bought in the hook shop.
inline constexpr int kFirstShopHook = 1;
inline constexpr int kLastShopHook = 6;

// The saved key that marks shop hook `type` (1 to 6) as owned; empty for any other type.
std::string_view OwnedHookKey(int type);
bool OwnsHook(const KeyValueStore& store, int type);

// The hook to fish with: the saved choice when it is a shop hook the player owns, otherwise
// the starting hook 0, so that a damaged or unearned choice never leaves the rig without one.
int ChosenHookType(const KeyValueStore& store);

}  // namespace gm
