/*
 * Works out the folders for pictures and saves from XDG variables, and a free file name for a
 * screenshot. The environment is read only through the lookup passed in. Variables count only when
 * they hold an absolute path, and an empty path stands for "no such folder", which lets
 * PicturesFolder fall through from one source to the next. Nothing here creates a folder or file.
 */
#include "engine/platform/user_folders.h"

#include <fmt/format.h>

#include <fstream>
#include <string>
#include <string_view>

namespace gm {

namespace {

std::filesystem::path Home(const EnvLookup& env) {
  const char* home = env("HOME");
  // Testing the first character also turns down an empty HOME, whose first character is the
  // terminating zero.
  return home != nullptr && home[0] == '/' ? std::filesystem::path(home) : std::filesystem::path();
}

// XDG_PICTURES_DIR="$HOME/Bilder" in user-dirs.dirs: a path under $HOME or an absolute one.
std::filesystem::path FromUserDirs(const std::filesystem::path& file,
                                   const std::filesystem::path& home) {
  std::ifstream in(file);
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  // A file that cannot be opened yields no lines and so an empty path. A malformed value is
  // skipped, and the search goes on to later lines.
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kKey)) continue;
    std::string_view value(line);
    value.remove_prefix(kKey.size());
    // The size test must come first: front() on an empty view is undefined, and a lone quote would
    // pass as both opening and closing.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    constexpr std::string_view kHome = "$HOME";
    if (value.starts_with(kHome)) {
      if (home.empty()) return {};
      // The slashes after $HOME have to go, because joining a path with an absolute one discards
      // the left side: home / "/Bilder" would be just "/Bilder".
      value.remove_prefix(kHome.size());
      while (value.starts_with('/')) value.remove_prefix(1);
      // "$HOME/" alone means the home itself, which the desktop uses for "no such folder".
      return value.empty() ? home : home / std::string(value);
    }
    if (value.starts_with('/')) return std::filesystem::path(std::string(value));
  }
  return {};
}

}  // namespace

std::filesystem::path PicturesFolder(const EnvLookup& env) {
  const std::filesystem::path home = Home(env);
  if (const char* set = env("XDG_PICTURES_DIR"); set != nullptr && set[0] == '/') return set;
  const char* config = env("XDG_CONFIG_HOME");
  const std::filesystem::path configHome = config != nullptr && config[0] == '/'
                                               ? std::filesystem::path(config)
                                           : home.empty() ? std::filesystem::path()
                                                          : home / ".config";
  if (!configHome.empty()) {
    if (auto named = FromUserDirs(configHome / "user-dirs.dirs", home); !named.empty()) {
      return named;
    }
  }
  return home.empty() ? home : home / "Pictures";
}

std::filesystem::path SaveFolder(const EnvLookup& env) {
  const char* data = env("XDG_DATA_HOME");
  std::filesystem::path base;
  if (data != nullptr && data[0] == '/') {
    base = data;
  } else if (const std::filesystem::path home = Home(env); !home.empty()) {
    base = home / ".local" / "share";
  } else {
    return {};
  }
  return base / "Gillmarsh" / "Gillmarsh";
}

std::filesystem::path UniqueScreenshotPath(const std::filesystem::path& folder, const std::tm& t) {
  // tm counts years from 1900 and months from 0, so tm_year 127 with tm_mon 0 is written
  // "2027-01".
  const std::string stem =
      fmt::format("Gillmarsh {:04}-{:02}-{:02} {:02}.{:02}.{:02}", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::filesystem::path path = folder / (stem + ".png");
  std::error_code ec;
  // If the check itself fails, exists returns false and the current name is taken, so an
  // unreadable folder cannot loop forever. The name is not reserved: a second call before the file
  // is written gives the same one.
  for (int n = 2; std::filesystem::exists(path, ec); ++n) {
    path = folder / fmt::format("{} ({}).png", stem, n);
  }
  return path;
}

}  // namespace gm
