#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_recording.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/store/store.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/rig/ThuyenScript.h"
#include "game/sealife/CFishScript.h"
#include "support/rig_scene.h"

namespace gm::test {

// The rig, the basket and the level around the game's own pickup, bomb, clam and starfish
// templates. The hook rests at (0, 1) (local y -1 under a rig at y 2), drops straight down at
// 4 units a second and turns at world y -8; it ends its pull above world y 1.5. The basket
// stands at (3.1, 2), the fisherman at (2, 3). One frame is one physics step.
class PickupScene : public RigScene {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr float kHookRestY = 1;
  static constexpr float kHookTurnY = -8;
  static constexpr float kBasketX = 3.1f;

  void SetUp() override {
    CopyGameData({"physics.json", "templates/ItemClock.json", "templates/ItemSpeedUp.json",
                  "templates/ItemGiamToc.json", "templates/Bom.json", "templates/Trai.json",
                  "templates/NgocDenNew.json", "templates/NgocTrangNew.json",
                  "templates/SaoBien.json", "templates/SaoBienSpawner.json",
                  "templates/Explosion.json", "templates/SpeedUpEffect.json",
                  "templates/SlowDownEffect.json", "art"});
  }

  // `extra` adds scene objects.
  void Load(const std::string& extra = "") {
    LoadRig({.hookCollider = R"({"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3,
                                 "layer": "Hook"})",
             .sounds = R"("clockSound": "clockSound", "samSetSound": "samSetSound",
                          "giamTocDoSound": "giamTocDoSound", "bomSound": "bomSound",
                          "coinCollect": "coinCollect")",
             .level = true,
             .extra = extra});
    LuoiCauScript::numberFishNow = 0;
    boat = world().FindPath("thuyen")->GetComponent<ThuyenScript>();
    gamePlay = world().FindPath("GamePlay")->GetComponent<GamePlayScript>();
    Steps(1);
    // The level clock stands and the goal is out of reach: nothing here ends the level.
    gamePlay->StopRoutine("LevelClock");
    gamePlay->scoreMax = 1000000;
    audio().TakeLabels();
  }

  // A still fish at (x, y) that swims nowhere unless `speed` is given; on the Fish layer.
  static std::string Fish(const std::string& name, float x, float y, float speed = 0) {
    return fmt::format(R"({{"name": "{}", "tag": "fish", "position": [{}, {}, 0],
      "components": [{{"type": "SpriteRenderer", "sprite": "fish_1"}},
                     {{"type": "CFishScript", "minX": -100, "maxX": 100, "minY": {}, "maxY": {},
                       "score": 10, "reduceSpeed": 1, "speedMin": {}, "speedChange": 0}},
                     {{"type": "Rigidbody2D", "gravityScale": 0}},
                     {{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 0.5],
                       "layer": "Fish"}}]}})",
                       name, x, y, y, y, speed);
  }

  // A copy of one of the game's templates at `at`.
  GameObject& Put(const std::string& tmpl, Vec3 at) {
    return engine().Instantiate(engine().resources().GetTemplate(tmpl), at);
  }
  template <class T>
  T& Put(const std::string& tmpl, Vec3 at) {
    return *Put(tmpl, at).GetComponent<T>();
  }

  Vec3 HookAt() { return hook->transform().position(); }
  void Steps(int n) { Frames(n, kStep); }
  int Count(const std::string& name) {
    return static_cast<int>(world().FindAllNamed(name, true).size());
  }

  // Steps until `done` holds (at most `limit` steps); false when it never did.
  template <class Pred>
  bool RunUntil(Pred done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Steps(1);
    }
    return done();
  }
  bool RunUntilAction(TypeAction a) {
    return RunUntil([&] { return line->typeAction == a; });
  }

  // One-shot labels since the last call, each run of repeats of a label kept once.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& l : audio().TakeLabels()) {
      if (out.empty() || out.back() != l) out.push_back(std::move(l));
    }
    return out;
  }

  ThuyenScript* boat = nullptr;
  GamePlayScript* gamePlay = nullptr;
};

}  // namespace gm::test
