/*
 * Plays short automatic runs with a frame log switched on, then reads the log back and checks it
 * line by line and as a whole. Per line it checks the order of frames and the bounds of each time;
 * over the run it checks that physics and store work happened at all, and when scenes were loaded.
 * The same checks serve the headless run and the windowed one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace gm::test {
namespace {

// One row of the log. The time is in seconds and the other durations are in microseconds; in the
// file the load mark comes before the store's time.
struct Line {
  unsigned long long frame = 0;
  double time = 0, logic = 0, physics = 0, draw = 0, store = 0;
  int load = 0;
};

// Three game seconds of the start scene, then the switch to the next, headless and in a window
// (SDL's software renderer on a machine without a GPU): the log has a line per frame, times
// that add up, and the frames that drew a freshly loaded scene marked.
void PlayAndReadTheLog(bool headless) {
  TempDir dir;
  const auto log = dir.path() / "frames.log";
  std::vector<std::string> args = {"--autoplay",
                                   "--minutes",
                                   "0.06",
                                   "--seed",
                                   "7",
                                   "--save-dir",
                                   (dir.path() / "save").string(),
                                   "--frame-log",
                                   log.string()};
  // In a window, the log says which renderer draws.
  args.push_back(headless ? "--headless" : "--verbose");
  const BinaryRun run = RunGame(args);
  ASSERT_TRUE(run.status == 0 || run.status == 3) << run.status << "\n" << run.out << run.err;
  if (!headless) {
    EXPECT_NE(run.err.find("window: software renderer"), std::string::npos) << run.err;
  }

  std::ifstream in(log);
  std::string header;
  std::getline(in, header);
  // The columns are read by position below, so a change in their order or units has to show here
  // first.
  EXPECT_EQ(header, "frame time_s logic_us physics_us draw_us scene_load store_us");
  std::vector<Line> lines;
  for (std::string text; std::getline(in, text);) {
    std::istringstream fields(text);
    Line l;
    ASSERT_TRUE(fields >> l.frame >> l.time >> l.logic >> l.physics >> l.draw >> l.load >> l.store)
        << text;
    lines.push_back(l);
  }
  // 0.06 minutes are 3.6 seconds, or 216 frames; the bound leaves some slack.
  ASSERT_GE(lines.size(), 200u) << "at least 3.6 game seconds at 60 frames a second";
  double physics = 0, draw = 0, store = 0;
  std::vector<double> loadsAt;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    if (i > 0) {
      EXPECT_EQ(l.frame, lines[i - 1].frame + 1);
      EXPECT_GE(l.time, lines[i - 1].time) << "a paused game holds its time";
    }
    EXPECT_TRUE(std::isfinite(l.logic) && l.logic >= 0) << "frame " << l.frame;
    EXPECT_GE(l.physics, 0) << "frame " << l.frame;
    EXPECT_TRUE(l.store >= 0 && l.store <= l.logic)
        << "the store's part of the logic, frame " << l.frame;
    store += l.store;
    EXPECT_GT(l.draw, 0) << "every frame is drawn, frame " << l.frame;
    physics += l.physics;
    draw += l.draw;
    if (l.load) loadsAt.push_back(l.time);
  }
  // Physics and store are summed because a single frame may rightly have spent nothing on them.
  EXPECT_GT(physics, 0) << "the next scene's fish are stepped";
  EXPECT_GT(store, 0) << "the start scenes set their first keys";
  ASSERT_FALSE(loadsAt.empty());
  EXPECT_EQ(loadsAt.front(), lines[0].time) << "the first frame draws the scene loaded at start";
  // The tolerance of 0.1 seconds is six frames. Taking the last mark also shows that no further
  // scene was loaded in the rest of the run.
  EXPECT_NEAR(loadsAt.back(), 3.0, 0.1) << "the start scene gives way after three seconds";
}

TEST(FrameLog, ALinePerFrameWithItsTimesAndTheScenesItLoaded) {
  for (const bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "in a window");
    // A failed ASSERT leaves only the helper, so the other mode is still played.
    PlayAndReadTheLog(headless);
  }
}

// The log's folder is never created, so the file cannot be opened.
TEST(FrameLog, AnUnwritableFileStopsTheStartNamingIt) {
  TempDir dir;
  const auto log = dir.path() / "no such folder" / "frames.log";
  const BinaryRun run = RunGame({"--headless", "--autoplay", "--minutes", "0.01", "--save-dir",
                                 (dir.path() / "save").string(), "--frame-log", log.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write the frame log"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no such folder"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace gm::test
