/*
 * Switches a group of fish on and off by the hook's height. Start launches a routine that checks
 * the height about five times a second, and OnDestroying clears either pointer when its object
 * goes, so the routine tests both for null each round.
 */
#include "game/rig/GroupFish.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"

namespace gm {

namespace {
constexpr float kTestInterval = 0.2f;
}  // namespace

void GroupFish::Describe(TypeBuilder<GroupFish>& t) {
  t.field("luoiCau", &GroupFish::luoiCau)
      .field("fishs", &GroupFish::fishs)
      .field("minY", &GroupFish::minY)
      .field("maxY", &GroupFish::maxY)
      .method("MyUpdate", &GroupFish::MyUpdate);
}

// Watching the world keeps the references from dangling once their objects are destroyed.
void GroupFish::Awake() { gameObject().world().AddObserver(this); }

void GroupFish::OnDestroy() { gameObject().world().RemoveObserver(this); }

void GroupFish::OnDestroying(GameObject& object) {
  if (&object == luoiCau) luoiCau = nullptr;
  if (&object == fishs) fishs = nullptr;
}

void GroupFish::Start() {
  luoiCau = FindHookObject(engine().world());
  StartRoutine("MyUpdate", MyUpdate());
}

Routine GroupFish::MyUpdate() {
  for (;;) {
    co_await WaitSeconds{kTestInterval};
    // The hook can be missing at Start or destroyed later, so the search is repeated until one is
    // found.
    if (!luoiCau) {
      luoiCau = FindHookObject(engine().world());
      continue;
    }
    if (!fishs) continue;
    const float y = luoiCau->transform().position().y;
    // Both ends count as inside: from -20 to -10, a hook at -20 shows the group and one at -20.5
    // hides it.
    fishs->SetActive(minY <= y && y <= maxY);
  }
}

}  // namespace gm
