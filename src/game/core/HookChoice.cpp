/*
 * Ties each shop hook to its saved ownership key and accepts the saved choice only while that key
 * holds a nonzero value.
 */
#include "game/core/HookChoice.h"

#include <array>

#include "engine/store/store.h"
#include "game/core/MyConstant.h"

namespace gm {

std::string_view OwnedHookKey(int type) {
  static constexpr std::array<std::string_view, 6> kKeys = {
      MyConstant::keyLuoiCau1, MyConstant::keyLuoiCau2, MyConstant::keyLuoiCau3,
      MyConstant::keyLuoiCau4, MyConstant::keyLuoiCau5, MyConstant::keyLuoiCau6};
  if (type < kFirstShopHook || type > kLastShopHook) return {};
  return kKeys[static_cast<std::size_t>(type - kFirstShopHook)];
}

bool OwnsHook(const KeyValueStore& store, int type) {
  const std::string_view key = OwnedHookKey(type);
  // Types outside 1 to 6 have an empty key and stop here before the store is asked, so type 0
  // counts as not owned.
  return !key.empty() && store.GetInt(key) != 0;
}

int ChosenHookType(const KeyValueStore& store) {
  const int saved = store.GetInt(MyConstant::keyLuoiCauTypeNow);
  return OwnsHook(store, saved) ? saved : 0;
}

}  // namespace gm
