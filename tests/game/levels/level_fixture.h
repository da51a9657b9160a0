#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_recording.h"
#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace gm::test {

// Game types over a temp data folder with two short sounds, a game manager and the saved
// level keys the level code reads.
class LevelFixture : public GameFixture {
 protected:
  void SetUp() override {
    WriteFile(dataDir() / "audio" / "clips.json", R"({"instruments": {}, "clips": [
      {"name": "win", "peak": 0.2, "voices": [{"wave": "sine", "freq": [440, 440], "start": 0, "length": 0.05}]},
      {"name": "lose", "peak": 0.2, "voices": [{"wave": "sine", "freq": [220, 220], "start": 0, "length": 0.05}]}
    ]})");
  }

  // Game manager and sound service entries for a scene's object list.
  static std::string Services() {
    return R"({"name": "GM", "components": [{"type": "CGameManager", "maxX": 9, "minX": -9,
                 "maxY": -4.5, "minY": -30.8}]},
              {"name": "Sound", "components": [{"type": "SoundEffectsHelper",
                 "gameWinSound": "win", "gameLoseSound": "lose"}]})";
  }

  // A fresh save with the level keys, then `scene` loaded and its start steps run.
  void Play(const std::string& scene, int levelNow, int levelMax = 1, int numberLevel = 30) {
    Engine& e = Start();
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, levelNow);
    e.store().SetInt(MyConstant::keyLevelMax, levelMax);
    e.store().SetInt(MyConstant::keyNumberLevel, numberLevel);
    e.LoadSceneNow(scene);
    Frames(1);
    audio().TakeLabels();
  }

  // Game time in steps of 0.1 s (the longest frame the engine takes).
  void Seconds(float s) {
    for (float t = 0; t + 0.05f < s; t += 0.1f) engine().Frame(0.1f);
  }

  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  KeyValueStore& store() { return engine().store(); }
  CGameManager& manager() { return *CGameManager::Instance; }
  GameObject* Find(std::string_view name) { return engine().world().Find(name); }
};

}  // namespace gm::test
