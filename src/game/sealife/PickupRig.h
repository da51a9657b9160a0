#pragma once

#include <string_view>

#include "engine/base/math.h"

namespace gm {

class DayCauScript;
class GameObject;
class GamePlayScript;
class LuoiCauScript;
class ThuyenScript;
class Transform;
class World;

// What the pickups reach in the play scene, looked up by name at every use; null when the
// scene lacks it.
namespace pickup_rig {

inline constexpr std::string_view kHook = "luoiCau";
inline constexpr std::string_view kLine = "dayCau";
inline constexpr std::string_view kBoat = "thuyen";
inline constexpr std::string_view kBasket = "gioCa";
inline constexpr std::string_view kGamePlay = "GamePlay";
inline constexpr std::string_view kFisherman = "nguoiCau";

DayCauScript* Line(World& world);
LuoiCauScript* Hook(World& world);
ThuyenScript* Boat(World& world);
GamePlayScript* GamePlay(World& world);

// A touch of the hook while it drops ends the drop: the rig pulls and the hook heads back
// up. A pulling or idle rig is left as it is, so two pickups touched in one step turn the
// hook once.
void TurnDroppingHook(World& world, GameObject& hook);

// Moves by `delta` measured along the object's own axes.
void MoveAlongOwnAxes(Transform& t, const Vec3& delta);

}  // namespace pickup_rig
}  // namespace gm
