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
  ASSERT_EQ(lines.size(), Log::kMaxCaptured + 1);
  EXPECT_EQ(lines.front(), "LOG: 25 earlier lines were not kept");
  EXPECT_EQ(lines[1], std::to_string(extra));
  EXPECT_EQ(lines.back(), std::to_string(Log::kMaxCaptured + extra - 1));
  // Drained: the count starts again.
  log.Line("next");
  EXPECT_EQ(log.TakeLines(), std::vector<std::string>{"next"});
}

TEST(LogEcho, DebugLinesAreKeptButStayOffTheTerminalUntilAsked) {
  Log log;
  testing::internal::CaptureStderr();
  log.Debug("levelnow : 7");
  log.Line("STORE: the disk is full");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "STORE: the disk is full\n");
  EXPECT_EQ(log.TakeLines(), (std::vector<std::string>{"levelnow : 7", "STORE: the disk is full"}));

  log.SetEchoLevel(LogLevel::kDebug);
  testing::internal::CaptureStderr();
  log.Debug("hai giay");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "hai giay\n");
  log.SetEcho(false);
  testing::internal::CaptureStderr();
  log.Line("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace gm
