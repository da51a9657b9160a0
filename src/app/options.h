#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gm {

struct Options {
  bool headless = false;
  bool driver = false;
  bool help = false;
  bool version = false;
  // Diagnostic lines on stderr; without it only warnings reach it.
  bool verbose = false;
  std::filesystem::path dataDir;
  std::filesystem::path saveDir;
  std::optional<std::uint64_t> seed;
  std::string scene;
  std::optional<double> quitAfter;
  std::filesystem::path screenshot;
  bool firstFrameExit = false;
  bool autoplay = false;
  double autoplayMinutes = 15;
  bool weakPlayer = false;
  std::filesystem::path screenshotDir;
  std::filesystem::path storeJournal;
  std::filesystem::path frameLog;
};

// Throws std::invalid_argument with a message for the user.
Options ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
// "gillmarsh VERSION" and a line break.
std::string VersionText();

}  // namespace gm
