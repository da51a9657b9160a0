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
#include "support/game_fixture.h"

namespace gm::test {

// The rig, the basket and the level around the game's own pickup, bomb, clam and starfish
// templates. The hook rests at (0, 1) (local y -1 under a rig at y 2), drops straight down at
// 4 units a second and turns at world y -8; it ends its pull above world y 1.5. The basket
// stands at (3.1, 2), the fisherman at (2, 3). One frame is one physics step.
class PickupScene : public GameFixture {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr float kHookRestY = 1;
  static constexpr float kHookTurnY = -8;
  static constexpr float kBasketX = 3.1f;

  void SetUp() override {
    CopyGameData({"physics.json", "audio/clips.json", "resources/UI/TextScore.json",
                  "templates/ItemClock.json", "templates/ItemSpeedUp.json",
                  "templates/ItemGiamToc.json", "templates/Bom.json", "templates/Trai.json",
                  "templates/NgocDenNew.json", "templates/NgocTrangNew.json",
                  "templates/SaoBien.json", "templates/SaoBienSpawner.json",
                  "templates/Explosion.json", "templates/SpeedUpEffect.json",
                  "templates/SlowDownEffect.json", "art"});
  }

  // `extra` adds scene objects.
  void Load(const std::string& extra = "") {
    WriteScene("s", R"({"objects": [
      {"name": "GameManager", "components": [{"type": "CGameManager"}]},
      {"name": "SoundEffects", "components": [{"type": "SoundEffectsHelper",
        "thaCaXuongNuocSound": "thaCaXuongNuocSound", "catchFishSound": "catchFishSound",
        "dopMoiItemSound": "dopMoiItemSound", "catJumpSound": "catJumpSound",
        "finishKeoCauSound": "finishKeoCauSound", "catEatSound": "catEatSound",
        "clockSound": "clockSound", "samSetSound": "samSetSound",
        "giamTocDoSound": "giamTocDoSound", "bomSound": "bomSound",
        "coinCollect": "coinCollect"}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 16}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}]},
      {"name": "dayCau", "position": [0, 4, 0],
       "components": [{"type": "DayCauScript", "luoiCau": "Rig/luoiCau"},
                      {"type": "LineRenderer"}]},
      {"name": "thuyen", "components": [{"type": "ThuyenScript"}]},
      {"name": "gioCa", "position": [3.1, 2, 0]},
      {"name": "nguoiCau", "position": [2, 3, 0]},
      {"name": "MyAds", "position": [3, 4, 0]},
      {"name": "GamePlay", "components": [{"type": "GamePlayScript", "MyAds": "MyAds"}]},
      {"name": "Menu", "components": [{"type": "CMenuPlayScript", "BgPreWin": "Menu/BgPreWin"}],
       "children": [{"name": "BgPreWin", "active": false}]},
      {"name": "Rig", "position": [0, 2, 0], "children": [
        {"name": "luoiCau", "tag": "luoiCau", "position": [0, -1, 0], "components": [
          {"type": "LuoiCauScript", "speedBegin": 4, "speedMin": 1, "maxY": -0.5,
           "target": "dayCau", "dayCauScript": "dayCau", "menuPlayScript": "Menu",
           "lengthHock": -10},
          {"type": "Rigidbody2D", "gravityScale": 0},
          {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3, "layer": "Hook"}]}]})" +
                        (extra.empty() ? "" : "," + extra) + R"(
    ]})");
    Start().LoadSceneNow("s");
    LuoiCauScript::numberFishNow = 0;
    hook = world().FindPath("Rig/luoiCau")->GetComponent<LuoiCauScript>();
    line = world().FindPath("dayCau")->GetComponent<DayCauScript>();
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

  World& world() { return engine().world(); }
  KeyValueStore& store() { return engine().store(); }
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  GameObject& Object(const std::string& path) { return *world().FindPath(path); }
  CFishScript& FishOf(const std::string& path) { return *Object(path).GetComponent<CFishScript>(); }
  Vec3 HookAt() { return hook->transform().position(); }
  void Steps(int n) { Frames(n, kStep); }
  double Now() { return engine().time().time; }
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

  LuoiCauScript* hook = nullptr;
  DayCauScript* line = nullptr;
  ThuyenScript* boat = nullptr;
  GamePlayScript* gamePlay = nullptr;
};

}  // namespace gm::test
