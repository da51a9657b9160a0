#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// Back after a long time away, the play scene opens on the earnings of that time: the player
// collects them and plays on.
TEST(Autoplay, CollectsTheEarningsOfTheTimeAwayAndPlaysOn) {
  TempDir save;
  const BinaryRun prepared = RunGame(
      {"--headless", "--driver", "--save-dir", save.path().string()},
      R"({"op":"store","action":"set_string","key":"keyDayLastPlay","value":"2026-01-01 08:00:00"})"
      "\n"
      R"({"op":"store","action":"set_int","key":"keyIndexOfflineEarn","value":3})"
      "\n"
      R"({"op":"quit"})"
      "\n");
  ASSERT_EQ(prepared.status, 0) << prepared.out << prepared.err;
  const BinaryRun run = RunGame({"--headless", "--autoplay", "--minutes", "3", "--seed", "7",
                                 "--save-dir", save.path().string()});
  EXPECT_NE(run.out.find("level 1 won"), std::string::npos) << run.out << run.err;
}

// How many different colours a picture holds, after checking it is a whole portrait frame.
int ColoursOf(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    ADD_FAILURE() << file << ": " << IMG_GetError();
    return 0;
  }
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(pixels->w, 540) << file;
  EXPECT_EQ(pixels->h, 960) << file;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < pixels->h; y += 4) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
    for (int x = 0; x < pixels->w; x += 4) colours.insert(row[x]);
  }
  SDL_FreeSurface(pixels);
  return static_cast<int>(colours.size());
}

TEST(Autoplay, SavesAPictureAtEachPanelChange) {
  TempDir save;
  TempDir shots;
  const BinaryRun run =
      RunGame({"--headless", "--autoplay", "--minutes", "1", "--seed", "7", "--save-dir",
               save.path().string(), "--screenshots", shots.path().string()});
  // 0: the goal was met, 3: played to the end without it; anything else is a failed run.
  ASSERT_TRUE(run.status == 0 || run.status == 3) << run.status << "\n" << run.out << run.err;
  ASSERT_NE(run.out.find("summary: "), std::string::npos) << run.out;
  // A picture at each panel change, named in order: the start panel, the upgrade panel, a
  // cast, a result; each a drawn frame, and no two alike.
  std::map<std::string, std::filesystem::path> pictures;
  for (const auto& f : std::filesystem::directory_iterator(shots.path())) {
    pictures[f.path().filename().string()] = f.path();
  }
  std::vector<std::string> seen;
  for (const char* panel : {"start-panel", "upgrade-panel", "cast", "result-panel"}) {
    const auto it = std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) {
      return p.first.find(panel) != std::string::npos;
    });
    if (it == pictures.end()) {
      ADD_FAILURE() << "no picture of the " << panel;
      continue;
    }
    EXPECT_GT(ColoursOf(it->second), 50) << it->first << " is not a drawn frame";
    seen.push_back(it->first);
  }
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "taken in the order of play";
  std::set<std::string> contents;
  for (const auto& [name, path] : pictures) {
    std::ifstream in(path, std::ios::binary);
    contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  EXPECT_EQ(contents.size(), pictures.size()) << "each panel change shows something new";
}

}  // namespace
}  // namespace gm::test
