/*
 * Picks one picture from the saved level on start, or whenever showBg is called again.
 */
#include "game/levels/BackGroundScript.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"
#include "game/levels/LevelCount.h"

namespace gm {

namespace {
constexpr int kLastShallowLevel = 9;
}  // namespace

void BackGroundScript::Describe(TypeBuilder<BackGroundScript>& t) {
  t.field("bgs", &BackGroundScript::bgs).method("showBg", &BackGroundScript::showBg);
}

void BackGroundScript::Start() { showBg(); }

void BackGroundScript::showBg() {
  const int level = ReadLevelNow(engine().store());
  // Level 9 gives index 0 and level 10 gives index 1.
  const std::size_t shown = level <= kLastShallowLevel ? 0 : 1;
  for (std::size_t i = 0; i < bgs.size(); ++i) {
    // Entries past the second are switched off too; with a single picture, level 10 leaves none
    // showing.
    if (bgs[i]) bgs[i]->SetActive(i == shown);
  }
}

}  // namespace gm
