#pragma once

#include "engine/base/math.h"

namespace gm {

class GameObject;
class Transform;
class World;

// What the pickups do to the rig they touch.
namespace pickup_rig {

// A touch of the hook while it drops ends the drop: the rig pulls and the hook heads back
// up. A pulling or idle rig is left as it is, so two pickups touched in one step turn the
// hook once.
void TurnDroppingHook(World& world, GameObject& hook);

// Moves by `delta` measured along the object's own axes.
void MoveAlongOwnAxes(Transform& t, const Vec3& delta);

}  // namespace pickup_rig
}  // namespace gm
