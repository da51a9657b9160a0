/*
 * Drives a Log directly and checks its two separate outputs: the captured lines, which TakeLines
 * hands over and empties, and the echo to stderr, which depends on the echo level and on SetEcho.
 * Stderr is read through gtest's capture, started and collected in pairs around the calls being
 * checked.
 */
#include "engine/base/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(LogCapture, KeepsTheLatestLinesAndSaysHowManyWentInALongRun) {
  Log log;
  log.SetEcho(false);
  const std::size_t extra = 25;
  for (std::size_t i = 0; i < Log::kMaxCaptured + extra; ++i) log.Line(std::to_string(i));
  const std::vector<std::string> lines = log.TakeLines();
  // One above the cap, because the notice about dropped lines stands in front of the kept ones.
  ASSERT_EQ(lines.size(), Log::kMaxCaptured + 1);
  EXPECT_EQ(lines.front(), "LOG: 25 earlier lines were not kept");
  // Numbers 0 to 24 were dropped, so the oldest kept line is "25".
  EXPECT_EQ(lines[1], std::to_string(extra));
  EXPECT_EQ(lines.back(), std::to_string(Log::kMaxCaptured + extra - 1));
  // Drained: the count starts again.
  log.Line("next");
  EXPECT_EQ(log.TakeLines(), std::vector<std::string>{"next"});
}

// A run keeps the terminal quiet: every line is kept, only warnings are echoed, until asked.
TEST(LogEcho, OnlyWarningsReachTheTerminalUntilAsked) {
  Log log;
  testing::internal::CaptureStderr();
  log.Debug("levelnow : 7");
  log.Line("text: fonts Noto Sans");
  log.Warning("AUDIO: no sound device; playing without sound");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "AUDIO: no sound device; playing without sound\n");
  EXPECT_EQ(log.TakeLines(),
            (std::vector<std::string>{"levelnow : 7", "text: fonts Noto Sans",
                                      "AUDIO: no sound device; playing without sound"}));

  log.SetEchoLevel(LogLevel::kDebug);
  testing::internal::CaptureStderr();
  log.Debug("hai giay");
  log.Line("text: fonts Noto Sans");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "hai giay\ntext: fonts Noto Sans\n");
  log.SetEcho(false);
  testing::internal::CaptureStderr();
  log.Warning("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace gm
