/*
 * Checks that a recorder given more plays than it keeps drops the oldest and counts them.
 */
#include "engine/audio/audio_recording.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"

namespace gm {
namespace {

TEST(RecordingAudio, KeepsTheLatestPlaysInALongRun) {
  RecordingAudio audio;
  AudioClip clip;
  clip.name = "coin";
  const std::size_t extra = 7;
  for (std::size_t i = 0; i < RecordingAudio::kMaxKept + extra; ++i) {
    // Frame and label both carry the play's index, so after kMaxKept + 7 plays the oldest one kept
    // must be number 7 and the newest kMaxKept + 6.
    audio.SetFrame(i);
    audio.PlayOneShot(clip, 1.0f, std::to_string(i));
  }
  ASSERT_EQ(audio.events().size(), RecordingAudio::kMaxKept);
  EXPECT_EQ(audio.droppedEvents(), extra);
  EXPECT_EQ(audio.events().front().frame, extra);
  EXPECT_EQ(audio.events().back().label, std::to_string(RecordingAudio::kMaxKept + extra - 1));
  const std::vector<std::string> labels = audio.TakeLabels();
  ASSERT_EQ(labels.size(), RecordingAudio::kMaxKept);
  EXPECT_EQ(labels.front(), std::to_string(extra));
  EXPECT_TRUE(audio.TakeLabels().empty()) << "drained";
}

}  // namespace
}  // namespace gm
