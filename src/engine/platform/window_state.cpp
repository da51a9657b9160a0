/*
 * Converts a window's size and full-screen flag to one line of JSON and back. Save goes through a
 * neighbouring temporary file, and Load checks the range before handing a state out.
 */
#include "engine/platform/window_state.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/data_file.h"

namespace gm {

namespace {

// Larger than any screen, smaller than anything that overflows a window system's sizes.
constexpr int kLargest = 16384;
// Both bounds are inclusive: a side of 64 passes and 63 is refused, as is the default 0.
constexpr int kSmallest = 64;
// Three numbers and a flag.
constexpr std::size_t kMostBytes = 4096;

}  // namespace

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file, Log& log) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  try {
    // A FIFO or a device in its place would hold the window's opening.
    const nlohmann::json j = nlohmann::json::parse(ReadDataFile(file, kMostBytes));
    WindowState state;
    // A missing key or a wrong type throws here, so the catch below drops the half-filled state.
    state.width = j.at("width").get<int>();
    state.height = j.at("height").get<int>();
    state.fullscreen = j.at("fullscreen").get<bool>();
    if (state.width < kSmallest || state.height < kSmallest || state.width > kLargest ||
        state.height > kLargest) {
      throw std::out_of_range(fmt::format("a window of {}x{}", state.width, state.height));
    }
    return state;
  } catch (const std::exception& e) {
    log.Line(fmt::format("window: {} is not a window's size, so the window opens as new: {}",
                         file.string(), e.what()));
    return std::nullopt;
  }
}

bool WindowState::Save(const std::filesystem::path& file, Log& log) const {
  const nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
  std::filesystem::path temporary = file;
  // Appends to the name itself, so "a.json" becomes "a.json.new" in the same directory, where a
  // rename can replace the old file.
  temporary += ".new";
  std::error_code ec;
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << j.dump() << '\n';
    // Closing flushes, so a failed open, write or flush all show in the one test below.
    out.close();
    if (!out) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) std::filesystem::rename(temporary, file, ec);
  if (ec) {
    log.Line(fmt::format("window: cannot keep the window's size in {}: {}", file.string(),
                         ec.message()));
    // This overwrites ec, so the message has to be logged first.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace gm
