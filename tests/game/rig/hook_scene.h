#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_recording.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/CFishScript.h"
#include "support/game_fixture.h"

namespace gm::test {

// A play scene cut down to the rig: the hook hangs under a parent at y = 2, so its local
// y is 2 below its world y; the line's origin stands straight above it.
class HookScene : public GameFixture {
 protected:
  static constexpr float kRigY = 2;

  // `fish` is a list of scene objects appended to the scene.
  void Load(const std::string& fish = "", const std::string& hookExtra = "") {
    CopyGameData({"audio/clips.json"});
    WriteScene("s", R"({"objects": [
      {"name": "GameManager", "components": [{"type": "CGameManager"}]},
      {"name": "SoundEffects", "components": [{"type": "SoundEffectsHelper",
        "thaCaXuongNuocSound": "thaCaXuongNuocSound", "catchFishSound": "catchFishSound",
        "dopMoiItemSound": "dopMoiItemSound", "catJumpSound": "catJumpSound",
        "finishKeoCauSound": "finishKeoCauSound", "catEatSound": "catEatSound"}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 16}]},
      {"name": "dayCau", "position": [0, 4, 0],
       "components": [{"type": "DayCauScript", "luoiCau": "Rig/luoiCau"},
                      {"type": "LineRenderer"}]},
      {"name": "cat", "components": [{"type": "Animator"}]},
      {"name": "Menu", "components": [{"type": "CMenuPlayScript", "BgPreWin": "Menu/BgPreWin"}],
       "children": [{"name": "BgPreWin", "active": false}]},
      {"name": "Rig", "position": [0, 2, 0], "children": [
        {"name": "luoiCau", "tag": "luoiCau", "position": [0, -1, 0], "components": [
          {"type": "LuoiCauScript", "speedBegin": 4, "speedMin": 1, "maxY": -0.5,
           "target": "dayCau", "dayCauScript": "dayCau", "cat": "cat", "menuPlayScript": "Menu",
           "lengthHock": -10)" +
                        hookExtra + R"(},
          {"type": "Rigidbody2D", "gravityScale": 0},
          {"type": "CircleCollider2D", "radius": 0.3}]}]})" +
                        (fish.empty() ? "" : "," + fish) + R"(
    ]})");
    Start().LoadSceneNow("s");
    hook = world().FindPath("Rig/luoiCau")->GetComponent<LuoiCauScript>();
    line = world().FindPath("dayCau")->GetComponent<DayCauScript>();
    Frames(1);
    audio().TakeLabels();
  }

  // A still fish at (x, y); `extra` adds fields to its fish component.
  static std::string Fish(const std::string& name, float x, float y,
                          const std::string& extra = "") {
    return fmt::format(R"({{"name": "{}", "tag": "fish", "position": [{}, {}, 0],
      "components": [{{"type": "CFishScript", "minX": -100, "maxX": 100, "minY": {}, "maxY": {},
                      "reduceSpeed": 1{}}},
                     {{"type": "Rigidbody2D", "gravityScale": 0}},
                     {{"type": "CircleCollider2D", "radius": 0.3}}]}})",
                       name, x, y, y, y, extra);
  }

  World& world() { return engine().world(); }
  KeyValueStore& store() { return engine().store(); }
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  GameObject& Object(const std::string& path) { return *world().FindPath(path); }
  CFishScript& FishOf(const std::string& path) { return *Object(path).GetComponent<CFishScript>(); }
  Rigidbody2D& body() { return *hook->gameObject().GetComponent<Rigidbody2D>(); }
  float HookLocalY() { return hook->transform().localPosition().y; }
  bool CatEats() { return Object("cat").GetComponent<Animator>()->GetBool("Eat"); }
  double Now() { return engine().time().time; }
  void SetState(EnumStateGame s) { CGameManager::Instance->gameState = s; }

  // Frames until `done` holds (at most `limit` frames); false when it never did.
  template <class Pred>
  bool RunUntil(Pred done, int limit = 3000, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1, dt);
    }
    return done();
  }
  bool RunUntilAction(TypeAction a, float dt = 1.0f / 60.0f) {
    return RunUntil([&] { return line->typeAction == a; }, 3000, dt);
  }

  // One-shots since the last call: each run of plays of one label, with its number of plays
  // (an effect layered three times for loudness is one run of 3).
  using Plays = std::vector<std::pair<std::string, int>>;
  Plays Sounds() {
    Plays out;
    for (auto& l : audio().TakeLabels()) {
      if (!out.empty() && out.back().first == l) {
        ++out.back().second;
      } else {
        out.emplace_back(std::move(l), 1);
      }
    }
    return out;
  }

  LuoiCauScript* hook = nullptr;
  DayCauScript* line = nullptr;
};

}  // namespace gm::test
