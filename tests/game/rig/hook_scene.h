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
#include "support/rig_scene.h"

namespace gm::test {

// The rig on its own (see RigScene).
class HookScene : public RigScene {
 protected:
  // `fish` is a list of scene objects appended to the scene.
  void Load(const std::string& fish = "") {
    LoadRig({.extra = fish});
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

  Rigidbody2D& body() { return *hook->gameObject().GetComponent<Rigidbody2D>(); }
  float HookLocalY() { return hook->transform().localPosition().y; }
  bool CatEats() { return Object("cat").GetComponent<Animator>()->GetBool("Eat"); }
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
};

}  // namespace gm::test
