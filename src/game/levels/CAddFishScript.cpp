/*
 * When the scene starts, reads the saved level and activates the matching object in a list that
 * comes from the scene data.
 */
#include "game/levels/CAddFishScript.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"
#include "game/levels/LevelCount.h"

namespace gm {

void CAddFishScript::Describe(TypeBuilder<CAddFishScript>& t) {
  t.field("levels", &CAddFishScript::levels);
}

void CAddFishScript::Start() {
  KeyValueStore& store = engine().store();
  const int levelNow = ReadLevelNow(store);
  engine().log().Debug(fmt::format("levelnow : {}", levelNow));
  engine().log().Debug(fmt::format("level max : {}", ReadLevelMax(store)));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Level 3 activates levels[2]. A null element is skipped, so that level starts without a
    // spawner.
    if (levelNow == static_cast<int>(i) + 1 && levels[i]) levels[i]->SetActive(true);
  }
}

}  // namespace gm
