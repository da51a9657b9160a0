#include "game/rig/CameraFollow.h"

#include "engine/engine.h"
#include "game/core/SceneNames.h"

namespace gm {

namespace {
// Late enough that the hook chooser has left only the chosen hook active.
constexpr float kFindDelay = 0.25f;
}  // namespace

void CameraFollow::Describe(TypeBuilder<CameraFollow>& t) {
  t.field("target", &CameraFollow::target)
      .field("maxY", &CameraFollow::maxY)
      .method("FindTarget", &CameraFollow::FindTarget);
}

// Watching the world keeps `target` from dangling once its object is destroyed.
void CameraFollow::Awake() { gameObject().world().AddObserver(this); }

void CameraFollow::OnDestroy() { gameObject().world().RemoveObserver(this); }

void CameraFollow::OnDestroying(GameObject& object) {
  if (&object == target) target = nullptr;
}

void CameraFollow::Start() { Invoke("FindTarget", kFindDelay); }

void CameraFollow::FindTarget() { target = FindHookObject(engine().world()); }

void CameraFollow::Update() {
  if (!target) {
    target = FindHookObject(engine().world());
    return;
  }
  Vec3 position = transform().position();
  position.y = target->transform().position().y;
  if (position.y >= maxY) position.y = maxY;
  transform().SetPosition(position);
}

}  // namespace gm
