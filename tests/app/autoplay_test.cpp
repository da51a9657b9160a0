#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace gm::test {
namespace {

TEST(Autoplay, FromAFreshSaveWinsLevelOneAndReachesLevelThreeInFifteenMinutes) {
  TempDir save;
  const BinaryRun run = RunGame({"--headless", "--autoplay", "--minutes", "15", "--seed", "7",
                                 "--save-dir", save.path().string()});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("cast 1 at level 1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("level 1 won"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("summary: won level 1 and reached level 3 or further"), std::string::npos)
      << run.out;
}

TEST(Autoplay, SavesAPictureAtEachPanelChange) {
  TempDir save;
  TempDir shots;
  const BinaryRun run =
      RunGame({"--headless", "--autoplay", "--minutes", "1", "--seed", "7", "--save-dir",
               save.path().string(), "--screenshots", shots.path().string()});
  ASSERT_NE(run.status, -1) << run.err;
  // A picture at each panel change: the start panel, the upgrade panel, a cast, a result.
  for (const char* panel : {"start-panel", "upgrade-panel", "cast", "result-panel"}) {
    bool found = false;
    for (const auto& f : std::filesystem::directory_iterator(shots.path())) {
      found |= f.path().filename().string().find(panel) != std::string::npos;
    }
    EXPECT_TRUE(found) << panel;
  }
}

}  // namespace
}  // namespace gm::test
