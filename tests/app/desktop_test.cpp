#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/run_binary.h"

namespace gm::test {
namespace {

using nlohmann::json;

// Without a display a window would be drawn off screen, a game nobody sees.
TEST(Desktop, NoDisplayIsToldInsteadOfPlayingInvisibly) {
  TempDir save;
  const BinaryRun run = RunGame(
      {"--save-dir", save.path().string(), "--quit-after", "2"}, "",
      {{"SDL_VIDEODRIVER", {}}, {"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"XDG_RUNTIME_DIR", {}}});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

// A run says nothing on stderr unless asked: the level it sets up is a diagnostic line.
TEST(Desktop, StandardErrorIsQuietUnlessVerbose) {
  TempDir save;
  const std::vector<std::string> args = {
      "--headless", "--save-dir", save.path().string(), "--scene", "test", "--quit-after", "0.5"};
  const BinaryRun quiet = RunGame(args);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  std::vector<std::string> verbose = args;
  verbose.push_back("--verbose");
  const BinaryRun told = RunGame(verbose);
  ASSERT_EQ(told.status, 0) << told.err;
  EXPECT_NE(told.err.find("levelnow : "), std::string::npos) << told.err;

  const BinaryRun version = RunGame({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "gillmarsh " GM_VERSION "\n");
}

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

TEST(Desktop, TheWindowOpensAsItWasLeft) {
  TempDir save;
  const std::vector<std::string> args = {"--save-dir", save.path().string(), "--quit-after", "0.3"};
  const auto file = save.path() / "window.json";
  const BinaryRun first = RunGame(args);
  ASSERT_EQ(first.status, 0) << first.err;
  const json opened = ReadJson(file);
  EXPECT_EQ(opened["fullscreen"], false);
  EXPECT_GT(opened["width"].get<int>(), 0);

  WriteFile(file, R"({"width": 400, "height": 700, "fullscreen": true})");
  const BinaryRun again = RunGame(args);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ReadJson(file), json::parse(R"({"width": 400, "height": 700, "fullscreen": true})"));
}

// The window's own files are read as data files are: a FIFO in place of the icon or of the
// remembered size would hold the window's opening for ever.
TEST(Desktop, AFifoInPlaceOfTheIconOrTheWindowsSizeDoesNotHoldTheStart) {
  TempDir save, data;
  const std::filesystem::path game = std::filesystem::path(GM_SOURCE_DIR) / "data";
  for (const auto& entry : std::filesystem::directory_iterator(game)) {
    if (entry.path().filename() != "icon.svg") {
      std::filesystem::create_symlink(entry.path(), data.path() / entry.path().filename());
    }
  }
  ASSERT_EQ(mkfifo((data.path() / "icon.svg").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((save.path() / "window.json").c_str(), 0644), 0);
  const BinaryRun run = RunGame({"--data", data.path().string(), "--save-dir", save.path().string(),
                                 "--quit-after", "0.3", "--verbose"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("icon.svg: is a FIFO"), std::string::npos) << run.err;
}

// Without a home the save would land wherever the game was started, or at the root.
TEST(Desktop, NoHomeAndNoSaveFolderIsRefused) {
  const BinaryRun run = RunGame({"--headless", "--quit-after", "0"}, "",
                                {{"HOME", ""}, {"XDG_DATA_HOME", "relative"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("give one with --save-dir"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace gm::test
