/*
 * Saves a window's size and fullscreen flag to a JSON file in a temporary folder and loads it
 * back, then tries files and folders that cannot work. Each outcome is judged twice, by the
 * returned value and by the lines collected in the log.
 */
#include "engine/platform/window_state.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace gm::test {
namespace {

TEST(WindowState, KeptAndReadBack) {
  TempDir dir;
  Log log;
  const auto file = dir.path() / "window.json";
  EXPECT_FALSE(WindowState::Load(file, log)) << "a first start has none";
  const WindowState state{720, 1280, true};
  ASSERT_TRUE(state.Save(file, log));
  EXPECT_EQ(WindowState::Load(file, log), state);
  // Covers both loads above: a missing file is a normal first start and must not be logged either.
  EXPECT_TRUE(log.TakeLines().empty());
  // No file with the .new suffix may be left beside the saved one.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "window.json.new"));
}

// What it cannot use is named and left alone: the window opens as on a first start.
TEST(WindowState, ABadFileIsReportedAndIgnored) {
  TempDir dir;
  const auto file = dir.path() / "window.json";
  for (const char* text :
       {"", "{\"width\": 700}", "[1, 2]", "{\"width\": 0, \"height\": 960, \"fullscreen\": false}",
        "{\"width\": 99999, \"height\": 960, \"fullscreen\": false}",
        "{\"width\": \"wide\", \"height\": 960, \"fullscreen\": false}"}) {
    // A fresh log for each text, so the single line counted below belongs to this file alone.
    Log log;
    log.SetEcho(false);
    WriteFile(file, text);
    EXPECT_FALSE(WindowState::Load(file, log)) << text;
    const auto lines = log.TakeLines();
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
  }
}

TEST(WindowState, AFolderItCannotWriteIsReported) {
  TempDir dir;
  // A plain file takes the folder's name, so nothing can be created beneath it, whatever rights
  // the user running the test has.
  WriteFile(dir.path() / "save", "a file where the folder should be");
  Log log;
  log.SetEcho(false);
  const WindowState state{540, 960, false};
  EXPECT_FALSE(state.Save(dir.path() / "save" / "window.json", log));
  EXPECT_EQ(log.TakeLines().size(), 1u);
}

}  // namespace
}  // namespace gm::test
