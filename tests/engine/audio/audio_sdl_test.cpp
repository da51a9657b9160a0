#include "engine/audio/audio_sdl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

namespace gm {
namespace {

AudioClip Tone(std::string name, float seconds) {
  AudioClip clip;
  clip.name = std::move(name);
  const auto frames = static_cast<std::size_t>(seconds * kAudioSampleRate);
  for (std::size_t i = 0; i < frames; ++i) {
    clip.samples.push_back(static_cast<std::int16_t>(i % 100 < 50 ? 3000 : -3000));
  }
  return clip;
}

// A clip that is still being made until Finish.
struct Unmade {
  std::promise<void> made;
  AudioClip clip;
  explicit Unmade(const char* name) {
    clip.name = name;
    clip.rendering = made.get_future().share();
  }
  void Finish() {
    clip.samples = Tone(clip.name, 2.0f).samples;
    made.set_value();
  }
};

class SdlAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    log_.SetEcho(false);
    audio_ = SdlAudio::Open(log_);
    if (audio_ == nullptr) GTEST_SKIP() << "no audio device: " << log_.TakeLines().back();
    log_.TakeLines();
  }

  // Frames go by until the music sounds; false if it has not within two seconds.
  bool MusicSoundsWithinFrames() {
    for (int i = 0; i < 400; ++i) {
      audio_->SetFrame(++frame_);
      if (audio_->MusicSounding()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  Log log_;
  std::unique_ptr<SdlAudio> audio_;
  std::uint64_t frame_ = 0;
};

TEST_F(SdlAudioTest, OverlappingOneShotsAllPlay) {
  const AudioClip pop = Tone("pop", 1.0f);
  for (int i = 0; i < 3; ++i) audio_->PlayOneShot(pop, 1.0f, "tap");
  EXPECT_EQ(audio_->PlayingOneShots(), 3);
  // More than there are voices: the oldest give way, nothing fails.
  for (int i = 0; i < SdlAudio::kEffectChannels + 5; ++i) audio_->PlayOneShot(pop, 0.3f, "x");
  EXPECT_EQ(audio_->PlayingOneShots(), SdlAudio::kEffectChannels);
  EXPECT_TRUE(log_.TakeLines().empty());
}

TEST_F(SdlAudioTest, MusicPausesResumesAndFollowsTheDevice) {
  const AudioClip tune = Tone("tune", 2.0f);
  const AudioClip other = Tone("other", 2.0f);
  audio_->PlayMusic(tune, true);
  EXPECT_TRUE(audio_->MusicPlaying());
  audio_->PauseMusic();
  EXPECT_FALSE(audio_->MusicPlaying());
  EXPECT_FALSE(audio_->MusicSounding());
  audio_->PlayMusic(tune, true);
  EXPECT_TRUE(audio_->MusicPlaying());

  audio_->SetDevicePaused(true);
  audio_->PlayOneShot(tune, 1.0f, "while away");
  EXPECT_EQ(audio_->PlayingOneShots(), 0);
  audio_->PlayMusic(other, true);  // switches while away; sounds when the device comes back
  EXPECT_TRUE(audio_->MusicPlaying());
  audio_->SetDevicePaused(false);
  EXPECT_TRUE(audio_->MusicPlaying());
  EXPECT_TRUE(audio_->MusicSounding());
  EXPECT_TRUE(log_.TakeLines().empty());
}

// Start-up hands out clips still being made; music asked for meanwhile counts as playing and
// sounds a frame after its clip is ready, the asking frame never waiting for it.
TEST_F(SdlAudioTest, MusicWaitsForItsClipWithoutHoldingUpTheCaller) {
  Unmade tune("tune");
  Unmade other("other");
  audio_->PlayMusic(tune.clip, true);
  EXPECT_TRUE(audio_->MusicPlaying());
  audio_->SetFrame(++frame_);
  EXPECT_FALSE(audio_->MusicSounding()) << "nothing to sound yet";
  tune.Finish();
  EXPECT_TRUE(MusicSoundsWithinFrames()) << "sounds once it is ready";

  // Paused by the game before its clip was ready: silent until asked again.
  audio_->PlayMusic(other.clip, true);
  audio_->PauseMusic();
  other.Finish();
  for (int i = 0; i < 5; ++i) audio_->SetFrame(++frame_);
  EXPECT_FALSE(audio_->MusicSounding());
  EXPECT_FALSE(audio_->MusicPlaying());
  audio_->PlayMusic(other.clip, true);
  EXPECT_TRUE(MusicSoundsWithinFrames());
  EXPECT_TRUE(log_.TakeLines().empty());
}

TEST_F(SdlAudioTest, AClipThatCannotPlayIsReportedOnceAndStaysSilent) {
  std::promise<void> made;
  AudioClip pop;
  pop.name = "pop";
  pop.rendering = made.get_future().share();
  made.set_exception(std::make_exception_ptr(std::runtime_error("clips.json: out of memory")));
  AudioClip quad = Tone("quad", 0.5f);
  quad.channels = 4;
  for (int i = 0; i < 2; ++i) {
    audio_->PlayOneShot(pop, 1.0f, "tap");
    audio_->PlayOneShot(quad, 1.0f, "tap");
  }
  audio_->PlayMusic(quad, true);
  EXPECT_EQ(audio_->PlayingOneShots(), 0);
  EXPECT_FALSE(audio_->MusicSounding());
  EXPECT_EQ(log_.TakeLines(),
            (std::vector<std::string>{"AUDIO: cannot make clip 'pop': clips.json: out of memory",
                                      "AUDIO: cannot play clip 'quad': only mono and stereo "
                                      "clips play"}));
}

}  // namespace
}  // namespace gm
