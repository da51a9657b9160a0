/*
 * Activates the listed hooks whose type matches the chosen one and deactivates the others, once at
 * start and again whenever setAbleLuoiCau is called.
 */
#include "game/rig/GroupLuoiCauScript.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/HookChoice.h"
#include "game/rig/LuoiCauScript.h"

namespace gm {

namespace {
// Ahead of every component that looks the hook up in its own start.
constexpr int kBeforeHookLookups = -100;
}  // namespace

void GroupLuoiCauScript::Describe(TypeBuilder<GroupLuoiCauScript>& t) {
  t.field("luoiCaus", &GroupLuoiCauScript::luoiCaus)
      .method("setAbleLuoiCau", &GroupLuoiCauScript::setAbleLuoiCau)
      .priority(kBeforeHookLookups);
}

void GroupLuoiCauScript::Start() { setAbleLuoiCau(); }

void GroupLuoiCauScript::setAbleLuoiCau() {
  const int chosen = ChosenHookType(engine().store());
  for (GameObject* hook : luoiCaus) {
    if (!hook) continue;
    const LuoiCauScript* script = hook->GetComponent<LuoiCauScript>();
    // A listed object without the script is switched off too, and if no type matches, the whole
    // list ends up inactive.
    hook->SetActive(script && script->type == chosen);
  }
}

}  // namespace gm
