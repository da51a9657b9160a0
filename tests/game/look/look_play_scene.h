/*
 * Gives tests of the play scene short steps for reaching a given moment of play. A test calls
 * Open, or Load to see the scene before any frame, then StartLevel to get past the start panel,
 * and Cast once play is under way. At, Tap and StartLevel throw when something is not there or
 * does not respond, so a broken scene stops the test at that step.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "game/core/MyConstant.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/CFishScript.h"
#include "support/game_fixture.h"

namespace gm::test {

// The real play scene over the game's own data, on a fresh save at a chosen level.
class LookPlayScene : public GameFixture {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override { useGameData = true; }

  void Open(int level) {
    Load(level);
    Frames(1, kStep);
  }
  // The scene as built, before its first frame: what its first picture shows.
  void Load(int level) {
    // This count is static and outlives the engine, so without the reset a value from an earlier
    // test would carry over.
    LuoiCauScript::numberFishNow = 0;
    Engine& e = Start();
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, level);
    e.store().SetInt(MyConstant::keyLevelMax, level);
    e.store().SetInt(MyConstant::keyNumberLevel, 30);
    e.store().SetInt(MyConstant::keyIndexHockSize, 8);
    e.LoadSceneNow("test");
  }

  World& world() { return engine().world(); }
  GameObject& At(const std::string& path) {
    GameObject* object = world().FindPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  void Tap(const std::string& path) {
    if (!At(path).GetComponent<Button>()->Click()) throw std::runtime_error(path + " took no tap");
  }
  GameObject& Hook() { return *world().FindWithTag("luoiCau"); }
  DayCauScript& Line() { return *At("dayCau").GetComponent<DayCauScript>(); }

  template <class Pred>
  bool RunUntil(Pred done, int limit = 6000) {
    // The default limit is 6000 frames of 0.02 seconds, or 120 seconds of play. The condition is
    // asked once more after the loop, so it should have no side effects.
    for (int i = 0; i < limit && !done(); ++i) Frames(1, kStep);
    return done();
  }

  void StartLevel() {
    // A stopped clock is the sign that the start panel is open; it gets 20 frames to appear.
    if (!RunUntil([&] { return engine().time().timeScale == 0; }, 20)) {
      throw std::runtime_error("no start panel");
    }
    Tap("Canvas/BgStartLevel/Panel/btStart");
    Frames(50, kStep);
  }
  void Cast() { Tap("Canvas/BgWin/btPlay"); }

  // Swimming ordinary fish of the level, at most n.
  std::vector<CFishScript*> SwimmingFish(std::size_t n) {
    std::vector<CFishScript*> out;
    for (GameObject* f : world().FindAllWithTag("fish")) {
      auto* fish = f->GetComponent<CFishScript>();
      if (fish && fish->fishAction == EnumFishAction::Boi && !fish->isBigFish) out.push_back(fish);
      if (out.size() == n) break;
    }
    return out;
  }
};

}  // namespace gm::test
