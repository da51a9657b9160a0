#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/audio/audio_recording.h"
#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/CFishScript.h"
#include "support/game_fixture.h"

namespace gm::test {

// The play scene cut down to its rig: the game manager, the sound service, the camera, the
// line "dayCau" standing at (0, 4), the fisherman's cat, the play menu with its pre-win panel,
// and the hook "luoiCau" (tagged so) hanging under "Rig" at y 2, so that its local y is 2 below
// its world y; it rests at local y -1, world (0, 1). With `level`, the boat, the basket at
// (3.1, 2), the fisherman at (2, 3), the level play object and a canvas stand around it.
class RigScene : public GameFixture {
 protected:
  static constexpr float kRigY = 2;

  struct Rig {
    // The hook's script fields: it drops at 4 units a second down to 10 below its rest.
    std::string hookScript = R"("speedBegin": 4, "speedMin": 1, "maxY": -0.5, "lengthHock": -10)";
    // The hook's collider: solid unless a test needs a trigger.
    std::string hookCollider = R"({"type": "CircleCollider2D", "radius": 0.3})";
    // More fields of the sound service, each `"field": "clip"` after a comma.
    std::string sounds;
    bool level = false;
    // More scene objects, each after a comma.
    std::string extra;
  };

  // Writes the scene "s" over the game's own sounds and loads it; `hook` and `line` are the
  // rig's scripts.
  void LoadRig(const Rig& rig) {
    CopyGameData({"audio/clips.json"});
    // The level floats its scores up the canvas.
    if (rig.level) CopyGameData({"resources/UI/TextScore.json", "art/icon_up.svg"});
    const std::string canvas = R"({"name": "Canvas", "components": [{"type": "Canvas"}]},)";
    const std::string level = R"(
      {"name": "thuyen", "components": [{"type": "ThuyenScript"}]},
      {"name": "gioCa", "position": [3.1, 2, 0]},
      {"name": "nguoiCau", "position": [2, 3, 0]},
      {"name": "MyAds", "position": [3, 4, 0]},
      {"name": "GamePlay", "components": [{"type": "GamePlayScript", "MyAds": "MyAds"}]},)";
    WriteScene("s",
               fmt::format(R"({{"objects": [
      {{"name": "GameManager", "components": [{{"type": "CGameManager"}}]}},
      {{"name": "SoundEffects", "components": [{{"type": "SoundEffectsHelper",
        "thaCaXuongNuocSound": "thaCaXuongNuocSound", "catchFishSound": "catchFishSound",
        "dopMoiItemSound": "dopMoiItemSound", "catJumpSound": "catJumpSound",
        "finishKeoCauSound": "finishKeoCauSound", "catEatSound": "catEatSound"{}}}]}},
      {{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{{"type": "Camera", "orthographicSize": 16}}]}},{}
      {{"name": "dayCau", "position": [0, 4, 0],
       "components": [{{"type": "DayCauScript", "luoiCau": "Rig/luoiCau"}},
                      {{"type": "LineRenderer"}}]}},
      {{"name": "cat", "components": [{{"type": "Animator"}}]}},{}
      {{"name": "Menu", "components": [{{"type": "CMenuPlayScript", "BgPreWin": "Menu/BgPreWin"}}],
       "children": [{{"name": "BgPreWin", "active": false}}]}},
      {{"name": "Rig", "position": [0, {}, 0], "children": [
        {{"name": "luoiCau", "tag": "luoiCau", "position": [0, -1, 0], "components": [
          {{"type": "LuoiCauScript", {}, "target": "dayCau", "dayCauScript": "dayCau",
           "cat": "cat", "menuPlayScript": "Menu"}},
          {{"type": "Rigidbody2D", "gravityScale": 0}}, {}]}}]}}{}
    ]}})",
                           rig.sounds.empty() ? "" : ", " + rig.sounds, rig.level ? canvas : "",
                           rig.level ? level : "", kRigY, rig.hookScript, rig.hookCollider,
                           rig.extra.empty() ? "" : ", " + rig.extra));
    Start().LoadSceneNow("s");
    hook = world().FindPath("Rig/luoiCau")->GetComponent<LuoiCauScript>();
    line = world().FindPath("dayCau")->GetComponent<DayCauScript>();
  }

  World& world() { return engine().world(); }
  KeyValueStore& store() { return engine().store(); }
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  GameObject& Object(const std::string& path) { return *world().FindPath(path); }
  CFishScript& FishOf(const std::string& path) { return *Object(path).GetComponent<CFishScript>(); }
  double Now() { return engine().time().time; }

  LuoiCauScript* hook = nullptr;
  DayCauScript* line = nullptr;
};

}  // namespace gm::test
