/*
 * Drives the sound helper in the game's own boot scene and judges it by recorded audio events and
 * the stored sound switch. Each test starts a new engine with an empty save folder, so the switch
 * begins unset and loading the scene writes it. Tests of silence call TakeLabels first to drop
 * what was recorded earlier, then act and read the labels again.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_recording.h"
#include "game/core/MyConstant.h"
#include "game/sound/SoundEffectsHelper.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

class SoundService : public GameFixture {
 protected:
  // The flag must be set before Start, which copies the data folder path into the engine's
  // configuration.
  void SetUp() override {
    useGameData = true;
    Start().LoadSceneNow("boot");
  }
  // The reference cast throws std::bad_cast if the engine runs another audio type, so a wrong
  // setup fails the test at once.
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  SoundEffectsHelper& sound() { return *SoundEffectsHelper::Instance; }
  // Counts over the whole recorded history, so a caller interested in one step compares the totals
  // before and after it.
  int MusicEvents(const std::string& kind) {
    int n = 0;
    for (const auto& e : audio().events()) n += e.kind == kind;
    return n;
  }
};

TEST_F(SoundService, FirstLaunchSavesSoundOnAndStartsTheMusic) {
  EXPECT_EQ(engine().store().GetInt(MyConstant::keySound), 1);
  EXPECT_TRUE(audio().MusicPlaying());
}

TEST_F(SoundService, SwitchOffPausesMusicAndSilencesEffectsUntilSwitchedBack) {
  // The first launch stored 1, so this call moves the switch to 0 and the later one moves it back
  // to 1.
  sound().ChangeSound();
  EXPECT_EQ(engine().store().GetInt(MyConstant::keySound), 0);
  EXPECT_FALSE(audio().MusicPlaying());
  audio().TakeLabels();
  sound().MakeBomSound();
  sound().MakeCoinCollectSound();
  EXPECT_TRUE(audio().TakeLabels().empty());
  sound().ChangeSound();
  EXPECT_TRUE(audio().MusicPlaying());
  sound().MakeBomSound();
  // Three plays come from this one call. Had the two silenced calls been queued, there would be 3
  // + 1 + 3 = 7.
  EXPECT_EQ(audio().TakeLabels().size(), 3u);
}

TEST_F(SoundService, OddSwitchValuesSilenceEffectsAndLeaveTheMusicAlone) {
  // 7 is neither on nor off: ChangeSound keeps it, and effects stay as silent as at 0.
  engine().store().SetInt(MyConstant::keySound, 7);
  sound().ChangeSound();
  EXPECT_EQ(engine().store().GetInt(MyConstant::keySound), 7);
  EXPECT_TRUE(audio().MusicPlaying());
  audio().TakeLabels();
  sound().MakeButtonSound();
  EXPECT_TRUE(audio().TakeLabels().empty());
  engine().store().DeleteAll();
  sound().MakeButtonSound();
  EXPECT_TRUE(audio().TakeLabels().empty()) << "a missing switch reads 0";
  // With the entry deleted the switch counts as 0, so this change stores 1.
  sound().ChangeSound();
  EXPECT_EQ(engine().store().GetInt(MyConstant::keySound), 1);
}

TEST_F(SoundService, EveryOperationPlaysItsClipItsCountInOneFrame) {
  struct Op {
    void (SoundEffectsHelper::*fn)();
    const char* name;
    int plays;
  };
  using S = SoundEffectsHelper;
  const Op ops[] = {
      {&S::MakeThaCaXuongNuocSound, "MakeThaCaXuongNuocSound", 3},
      {&S::MakeCatchFishSound, "MakeCatchFishSound", 3},
      {&S::MakeDopMoiItemSound, "MakeDopMoiItemSound", 3},
      {&S::MakeCoinCollectSound, "MakeCoinCollectSound", 1},
      {&S::MakeFinishKeoCauSound, "MakeFinishKeoCauSound", 3},
      {&S::MakeCatJumpSound, "MakeCatJumpSound", 1},
      {&S::MakeCatEatSound, "MakeCatEatSound", 1},
      {&S::MakeBiDopSound, "MakeBiDopSound", 3},
      {&S::MakeVitSound, "MakeVitSound", 1},
      {&S::MakeClockSound, "MakeClockSound", 3},
      {&S::MakeSamSetSound, "MakeSamSetSound", 3},
      {&S::MakeGiamVanTocSound, "MakeGiamVanTocSound", 3},
      {&S::MakeBomSound, "MakeBomSound", 3},
      {&S::MakeGameWinSound, "MakeGameWinSound", 3},
      {&S::MakeGameLoseSound, "MakeGameLoseSound", 3},
      {&S::MakeButtonSound, "MakeButtonSound", 3},
      {&S::MakeCoinCollectButtonSound, "MakeCoinCollectButtonSound", 1},
      {&S::MakeCoinDropButtonSound, "MakeCoinDropButtonSound", 1},
      {&S::MakeDopMoiCaSound, "MakeDopMoiCaSound", 3},
      {&S::MakeSongBienSound, "MakeSongBienSound", 3},
      {&S::MakeBienHinhSound, "MakeBienHinhSound", 3},
      {&S::MakeBotNuocSound, "MakeBotNuocSound", 3},
      {&S::MakeTimeBomSound, "MakeTimeBomSound", 3},
  };
  for (const Op& op : ops) {
    // Index of the first new event: with 5 recorded before and 3 plays, the loop checks events 5,
    // 6 and 7.
    const std::size_t before = audio().events().size();
    (sound().*op.fn)();
    const auto& events = audio().events();
    // ASSERT leaves the test on a wrong count, since events[before] would be out of range if
    // nothing had played.
    ASSERT_EQ(events.size() - before, static_cast<std::size_t>(op.plays)) << op.name;
    for (std::size_t i = before; i < events.size(); ++i) {
      EXPECT_EQ(events[i].label, op.name);
      EXPECT_EQ(events[i].clip, events[before].clip) << op.name << ": one clip";
      EXPECT_EQ(events[i].frame, events[before].frame) << op.name << ": the same instant";
      EXPECT_FLOAT_EQ(events[i].volume, 1.0f);
    }
    EXPECT_FALSE(events[before].clip.empty()) << op.name;
  }
}

TEST_F(SoundService, ASecondServiceInALaterSceneRemovesItselfAndTheMusicGoesOn) {
  SoundEffectsHelper* first = &sound();
  const int plays = MusicEvents("music_play");
  // Loading the scene again brings in a second helper while the first is still alive.
  engine().LoadSceneNow("boot");
  Frames(2);
  EXPECT_EQ(SoundEffectsHelper::Instance, first);
  EXPECT_EQ(engine().world().FindAllNamed("SoundEffects", true).size(), 1u);
  EXPECT_EQ(MusicEvents("music_play"), plays);
  // No baseline is needed here, because the music must not have paused at any point in the test.
  EXPECT_EQ(MusicEvents("music_pause"), 0);
}

}  // namespace
}  // namespace gm::test
