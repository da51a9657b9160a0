/*
 * Checks how the heads that touch the fisherman show his blood and change the cast's tally. Load
 * writes a small scene with its sound, starts an engine over it and sets the tally to 100. The
 * tests then call his trigger handlers directly through Enter and Leave, so the order of touches
 * is exact and no physics is involved. The blood object's active flag links one touch to the next:
 * while it is on, the duck costs nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_recording.h"
#include "game/levels/GamePlayScript.h"
#include "game/rig/NguoiCauScript.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

// The fisherman with his blood effect, the level's tally, a big and a small fish with heads,
// and the duck with its head.
class Fisherman : public GameFixture {
 protected:
  void SetUp() override { Load(); }
  // A fresh engine over the scene.
  void Load() {
    WriteFile(dataDir() / "audio" / "clips.json", R"({"instruments": {}, "clips": [
      {"name": "vitSound", "peak": 0.2, "voices": [{"wave": "sine", "freq": 500, "length": 0.02,
        "env": {"attack": 0.001, "decay": 0.01, "sustain": 0, "release": 0.005}}]}]})");
    // The blood and the duck start inactive, yet FindPath still reaches the duck's head. "stray"
    // has a head named like the duck's but no VitTroiScript above it, so there is no score to
    // charge.
    WriteScene("s", R"({"objects": [
      {"name": "GameManager", "components": [{"type": "CGameManager"}]},
      {"name": "SoundEffects", "components": [{"type": "SoundEffectsHelper",
                                               "vitSound": "vitSound"}]},
      {"name": "GamePlay", "components": [{"type": "GamePlayScript"}]},
      {"name": "nguoiCau", "components": [{"type": "NguoiCauScript", "blood": "nguoiCau/blood"}],
       "children": [{"name": "blood", "active": false}]},
      {"name": "big", "components": [{"type": "CFishScript", "isBigFish": true}],
       "children": [{"name": "dau"}]},
      {"name": "small", "components": [{"type": "CFishScript"}], "children": [{"name": "dau"}]},
      {"name": "duck", "active": false, "components": [{"type": "VitTroiScript", "score": 40}],
       "children": [{"name": "dauVit"}]},
      {"name": "stray", "children": [{"name": "dauVit"}]}
    ]})");
    Start().LoadSceneNow("s");
    Frames(1);
    man = engine().world().FindPath("nguoiCau")->GetComponent<NguoiCauScript>();
    play = engine().world().FindPath("GamePlay")->GetComponent<GamePlayScript>();
    // A known start for the sums below: each charged duck touch takes 40, so 100 becomes 60 and
    // then 20.
    play->cast.Reset(100);
    // Drops whatever was recorded while the scene started, so later checks see only sounds made by
    // touches.
    audio().TakeLabels();
  }
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  GameObject& Head(const char* path) { return *engine().world().FindPath(path); }
  bool Bleeds() { return man->blood->activeSelf(); }
  void Enter(const char* head) { man->OnTriggerEnter2D(Head(head)); }
  void Leave(const char* head) { man->OnTriggerExit2D(Head(head)); }

  // Both point into the world of the latest Load and are replaced by the next one.
  NguoiCauScript* man = nullptr;
  GamePlayScript* play = nullptr;
};

TEST_F(Fisherman, ABigFishHeadBloodiesHimWhileItTouchesAndASmallOneDoesNothing) {
  Enter("small/dau");
  EXPECT_FALSE(Bleeds());
  Enter("big/dau");
  EXPECT_TRUE(Bleeds());
  Leave("small/dau");
  EXPECT_TRUE(Bleeds()) << "a small head leaving changes nothing";
  Leave("big/dau");
  EXPECT_FALSE(Bleeds());
  EXPECT_EQ(play->cast.tally(), 100) << "a big fish costs its score on its own, not here";
  EXPECT_TRUE(audio().TakeLabels().empty());
}

TEST_F(Fisherman, TheDuckCostsItsScoreOncePerTouchAndNothingWhileHeAlreadyBleeds) {
  Enter("duck/dauVit");
  EXPECT_TRUE(Bleeds());
  EXPECT_EQ(play->cast.tally(), 60);
  EXPECT_EQ(audio().TakeLabels(), std::vector<std::string>{"MakeVitSound"});
  Enter("duck/dauVit");
  EXPECT_EQ(play->cast.tally(), 60) << "a touch that begins while bleeding is free";
  Leave("duck/dauVit");
  EXPECT_FALSE(Bleeds());
  Enter("duck/dauVit");
  EXPECT_EQ(play->cast.tally(), 20) << "charged again after the head has left";
  EXPECT_EQ(audio().TakeLabels(), std::vector<std::string>{"MakeVitSound"});
  Leave("duck/dauVit");

  // The blood is one flag, not a count of touching heads: the big head is still there when the
  // duck's head leaves, and the blood goes out all the same.
  Enter("big/dau");
  Enter("duck/dauVit");
  EXPECT_EQ(play->cast.tally(), 20) << "no penalty while a big fish's head holds the blood on";
  EXPECT_TRUE(audio().TakeLabels().empty());
  Leave("duck/dauVit");
  EXPECT_FALSE(Bleeds()) << "the duck's head leaving hides the blood";
}

TEST_F(Fisherman, ADuckHeadWithoutItsDuckOrLevelOnlyBloodiesHim) {
  struct Row {
    const char* what;
    const char* head;
    bool removeLevel;
  };
  const Row rows[] = {{"no level play object", "duck/dauVit", true},
                      {"a head without a duck", "stray/dauVit", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row needs its own world, since the row before may have destroyed the level object.
    Load();
    if (r.removeLevel) engine().world().DestroyImmediate(play->gameObject());
    Enter(r.head);
    EXPECT_TRUE(Bleeds());
    EXPECT_TRUE(audio().TakeLabels().empty()) << "nothing charged, so no duck sound";
    // With the level object destroyed, play no longer points at a live component, so the tally is
    // read only in the other row.
    if (!r.removeLevel) {
      EXPECT_EQ(play->cast.tally(), 100);
    }
    Leave(r.head);
    EXPECT_FALSE(Bleeds());
  }
}

}  // namespace
}  // namespace gm::test
