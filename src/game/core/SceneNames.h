#pragma once

#include <string>
#include <string_view>

namespace gm {

class DayCauScript;
class GameObject;
class GamePlayScript;
class LuoiCauScript;
class ThuyenScript;
class World;

// The names and tags game code finds scenes and objects by. Scene data spells them the same
// way: tools/make_play_scene.py and tools/make_front_scenes.py write them.
namespace names {

// Scenes, by their file in data/scenes/.
inline constexpr std::string_view kPlayScene = "test";
inline constexpr std::string_view kMainMenuScene = "CBeginScene";
inline constexpr std::string_view kMapScene = "MapLevel";
inline constexpr std::string_view kItemsScene = "SceneItem";
inline constexpr std::string_view kRankingScene = "MainMenu";

// Objects of the play scene. The hook in use is the active object named and tagged
// "luoiCau" (the other six hooks wait inactive).
inline constexpr std::string_view kGamePlay = "GamePlay";
inline constexpr std::string_view kHook = "luoiCau";
inline constexpr std::string_view kLine = "dayCau";
inline constexpr std::string_view kBoat = "thuyen";
inline constexpr std::string_view kBasket = "gioCa";
inline constexpr std::string_view kFisherman = "nguoiCau";
inline constexpr std::string_view kCanvas = "Canvas";
// A clam laid during the level, as its copy is named.
inline constexpr std::string_view kClamCopy = "Trai(Clone)";
// The children the fisherman feels: a big fish's head and the duck's.
inline constexpr std::string_view kFishHead = "dau";
inline constexpr std::string_view kDuckHead = "dauVit";

inline constexpr std::string_view kHookTag = "luoiCau";
inline constexpr std::string_view kFishTag = "fish";

// Level N's spawner, "AddLevelN" (a copy of the template of that name).
std::string LevelSpawner(int level);

}  // namespace names

// Finders of the play scene's parts, among active objects; null when the scene lacks one.
GameObject* FindHookObject(World& world);
LuoiCauScript* FindHook(World& world);
GameObject* FindLineObject(World& world);
DayCauScript* FindLine(World& world);
GameObject* FindGamePlayObject(World& world);
GamePlayScript* FindGamePlay(World& world);
ThuyenScript* FindBoat(World& world);

// Panels and marks are shown and hidden, never made; an unset reference is left alone.
void Show(GameObject* object, bool shown);
bool Shown(const GameObject* object);

// Whether a level is being played (not paused, not over, not before its start).
bool Playing();

}  // namespace gm
