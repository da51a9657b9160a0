/*
 * Drives the folder lookups with an environment passed in as a function, so a case decides what
 * each variable holds. A map per case plays the environment, and an absent key reads as nullptr,
 * which keeps an unset variable apart from an empty one. The picture cases also depend on small
 * config files written to a temporary folder first. The screenshot test is a sequence: each
 * expected name depends on the files already on disk.
 */
#include "engine/platform/user_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/temp_dir.h"

namespace gm::test {
namespace {

TEST(PicturesFolder, FollowsTheDesktopsNamesOfUserFolders) {
  TempDir dir;
  const std::string home = (dir.path() / "home").string();
  const std::string config = (dir.path() / "config").string();
  // Without XDG_CONFIG_HOME the config is expected in .config under HOME, so HOME alone must lead
  // to this file, and $HOME inside the entry becomes that same folder.
  WriteFile(dir.path() / "home/.config/user-dirs.dirs",
            "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
            "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  WriteFile(dir.path() / "config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shots\"\n");
  WriteFile(dir.path() / "homeless/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n");
  const struct {
    std::map<std::string, std::string> env;
    std::string expected;
  } cases[] = {
      {{{"HOME", home}}, home + "/Bilder"},
      {{{"HOME", home}, {"XDG_CONFIG_HOME", config}}, "/srv/shots"},
      {{{"HOME", home}, {"XDG_PICTURES_DIR", "/tmp/pics"}}, "/tmp/pics"},
      // No entry, or no file: the usual folder under the home.
      {{{"HOME", home}, {"XDG_CONFIG_HOME", home}}, home + "/Pictures"},
      // "$HOME/" is the desktop's way of saying the folder is switched off: the home itself.
      {{{"HOME", home}, {"XDG_CONFIG_HOME", (dir.path() / "homeless").string()}}, home},
      {{{"HOME", "relative/home"}}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    // The returned pointer belongs to the string in the case's map, which outlives the call.
    const auto env = [&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(PicturesFolder(env).string(), c.expected) << c.expected;
  }
}

// A variable that is empty or relative is no folder: the save would land wherever the game was
// started (or at the root for XDG_DATA_HOME="").
TEST(SaveFolder, IsUnderTheDesktopsDataFolderAndNeverRelative) {
  const struct {
    std::map<std::string, std::string> env;
    std::string expected;
  } cases[] = {
      {{{"HOME", "/home/ann"}}, "/home/ann/.local/share/Gillmarsh/Gillmarsh"},
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/srv/data"}}, "/srv/data/Gillmarsh/Gillmarsh"},
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}},
       "/home/ann/.local/share/Gillmarsh/Gillmarsh"},
      {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "data"}},
       "/home/ann/.local/share/Gillmarsh/Gillmarsh"},
      {{{"HOME", ""}, {"XDG_DATA_HOME", "data"}}, ""},
      {{{"HOME", "home"}}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    // HOME="" reaches SaveFolder as a pointer to an empty string, not as nullptr, so both ways of
    // having no folder are covered.
    const auto env = [&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(SaveFolder(env).string(), c.expected) << c.expected;
  }
}

TEST(UniqueScreenshotPath, NamesThePictureByItsMomentAndNeverOverwrites) {
  TempDir dir;
  std::tm moment{};
  // std::tm counts years from 1900 and months from 0, so 127 and 0 become 2027-01 in the name.
  moment.tm_year = 2027 - 1900;
  moment.tm_mon = 0;
  moment.tm_mday = 4;
  moment.tm_hour = 9;
  moment.tm_min = 5;
  moment.tm_sec = 7;
  const auto first = UniqueScreenshotPath(dir.path(), moment);
  EXPECT_EQ(first, dir.path() / "Gillmarsh 2027-01-04 09.05.07.png");
  // The next name depends on what is on disk: with this file there the same moment yields (2), and
  // with both there (3).
  WriteFile(first, "png");
  const auto second = UniqueScreenshotPath(dir.path(), moment);
  EXPECT_EQ(second, dir.path() / "Gillmarsh 2027-01-04 09.05.07 (2).png");
  WriteFile(second, "png");
  EXPECT_EQ(UniqueScreenshotPath(dir.path(), moment),
            dir.path() / "Gillmarsh 2027-01-04 09.05.07 (3).png");
}

}  // namespace
}  // namespace gm::test
