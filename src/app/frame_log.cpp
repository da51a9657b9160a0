/*
 * The header's Frame template takes the times, and Write turns them into one text row. The static
 * wrappers keep the calls on Engine here, so that the header can do with a forward declaration.
 */
#include "app/frame_log.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/store/store.h"

namespace gm {

namespace {
double Micros(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}
}  // namespace

FrameLog::FrameLog(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "w")) {
  if (!file_) {
    throw std::runtime_error(
        fmt::format("cannot write the frame log {}: {}", file, std::strerror(errno)));
  }
  std::fputs("frame time_s logic_us physics_us draw_us scene_load store_us\n", file_);
}

FrameLog::~FrameLog() { std::fclose(file_); }

void FrameLog::RunEngineFrame(Engine& engine, float dt) { engine.Frame(dt); }

std::chrono::nanoseconds FrameLog::StoreTime(Engine& engine) { return engine.store().diskTime(); }

void FrameLog::Write(Engine& engine, Clock::duration frame, Clock::duration draw,
                     std::chrono::nanoseconds store) {
  // Physics time comes in seconds and is part of the engine's frame: a frame of 5000 us with 0.002
  // s of physics is written as 3000 logic and 2000 physics.
  const double physics = engine.physics().stepSecondsThisFrame() * 1e6;
  // Comparing counts makes several loads between two lines still a single 1.
  const bool loaded = engine.sceneLoads() != sceneLoads_;
  sceneLoads_ = engine.sceneLoads();
  std::fprintf(file_, "%llu %.4f %.1f %.1f %.1f %d %.1f\n",
               static_cast<unsigned long long>(engine.time().frameCount), engine.time().time,
               Micros(frame) - physics, physics, Micros(draw), loaded ? 1 : 0, Micros(store));
}

}  // namespace gm
