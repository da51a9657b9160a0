#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace gm {

class Engine;

// --frame-log: one line per frame with the frame number, the game time and, in microseconds,
// the frame's logic (the engine's frame but its physics), its physics steps and its drawing,
// and 1 when a scene was loaded since the previous line (so the first frame, which draws the
// scene loaded at start, counts as one), then, of the logic, the time spent waiting on the save
// store's disk. The first line names the columns.
class FrameLog {
 public:
  // Throws std::runtime_error when the file cannot be written.
  explicit FrameLog(const std::filesystem::path& file);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Runs `engine`'s frame of `dt` and then `draw`, timing both, and writes the line.
  template <class Draw>
  void Frame(Engine& engine, float dt, Draw&& draw) {
    const auto storeBefore = StoreTime(engine);
    const auto start = Clock::now();
    RunEngineFrame(engine, dt);
    const auto drawStart = Clock::now();
    draw();
    Write(engine, drawStart - start, Clock::now() - drawStart, StoreTime(engine) - storeBefore);
  }

 private:
  using Clock = std::chrono::steady_clock;

  std::FILE* file_ = nullptr;
  std::uint64_t sceneLoads_ = 0;  // as of the last line

  static void RunEngineFrame(Engine& engine, float dt);
  static std::chrono::nanoseconds StoreTime(Engine& engine);
  void Write(Engine& engine, Clock::duration frame, Clock::duration draw,
             std::chrono::nanoseconds store);
};

}  // namespace gm
