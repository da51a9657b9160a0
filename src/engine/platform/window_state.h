#pragma once

#include <filesystem>
#include <optional>

#include "engine/base/log.h"

namespace gm {

// How the player left the window: its size in desktop pixels and whether it was full screen.
// Kept in a small JSON file beside the save, so that the next start opens it the same way.
struct WindowState {
  int width = 0;
  int height = 0;
  bool fullscreen = false;

  // Nothing when there is no file; a file that cannot be read or holds nonsense is reported
  // in the log and ignored (the window then opens as on a first start).
  static std::optional<WindowState> Load(const std::filesystem::path& file, Log& log);
  // Written whole or not at all; false (and a log line) when it could not be.
  bool Save(const std::filesystem::path& file, Log& log) const;

  bool operator==(const WindowState&) const = default;
};

}  // namespace gm
