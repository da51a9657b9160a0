#pragma once

#include <cstdint>

namespace gm {

// Game time as components read it. Frame time is the real frame duration times the scale.
struct Time {
  double time = 0;      // game seconds since start
  float deltaTime = 0;  // this frame, scaled
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
  // Current step length: the fixed step inside fixed steps, else the frame time.
  float stepDelta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace gm
