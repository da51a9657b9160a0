#include "game/rig/DayCauScript.h"

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "game/core/SceneNames.h"

namespace gm {

namespace {
// Late enough that the hook chooser has left only the chosen hook active.
constexpr float kFindDelay = 0.5f;
}  // namespace

void DayCauScript::Describe(TypeBuilder<DayCauScript>& t) {
  t.field("typeAction", &DayCauScript::typeAction)
      .field("luoiCau", &DayCauScript::luoiCau)
      .method("FindLuoiCau", &DayCauScript::FindLuoiCau);
}

// Watching the world keeps `luoiCau` from dangling once its object is destroyed.
void DayCauScript::Awake() { gameObject().world().AddObserver(this); }

void DayCauScript::OnDestroy() { gameObject().world().RemoveObserver(this); }

void DayCauScript::OnDestroying(GameObject& object) {
  if (&object == luoiCau) luoiCau = nullptr;
}

void DayCauScript::Start() {
  line_ = gameObject().GetComponent<LineRenderer>();
  Invoke("FindLuoiCau", kFindDelay);
}

void DayCauScript::FindLuoiCau() { luoiCau = FindHookObject(engine().world()); }

void DayCauScript::Update() {
  if (!line_ || !luoiCau) return;
  line_->SetPosition(0, transform().position());
  line_->SetPosition(1, luoiCau->transform().position());
}

}  // namespace gm
