/*
 * Compares the hook's height with that of the frame before and plays a splash when the two lie on
 * different sides of surfaceY. lastY_ and seen_ carry the state between frames. A frame without a
 * hook clears seen_, so the first height after it is only noted and can't count as a crossing.
 */
#include "game/look/SplashWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/core/SceneNames.h"
#include "game/look/BubbleField.h"
#include "game/look/SplashBurst.h"
#include "game/rig/LuoiCauScript.h"

namespace gm {

namespace {
// Farther than any hook moves in a frame: a jump back to rest, not a crossing.
constexpr float kJump = 8;
constexpr int kMostFishCounted = 8;
constexpr float kBubblesBelow = 0.8f;
}  // namespace

void SplashWatch::Describe(TypeBuilder<SplashWatch>& t) {
  t.field("surfaceY", &SplashWatch::surfaceY)
      .field("bubbles", &SplashWatch::bubbles)
      .field("splashes", &SplashWatch::splashes)
      .field("bubblesIn", &SplashWatch::bubblesIn)
      .field("strengthPerFish", &SplashWatch::strengthPerFish);
}

void SplashWatch::Splash(float x, float strength) {
  // An idle splash, or else the one nearest its end.
  SplashBurst* chosen = nullptr;
  for (SplashBurst* splash : splashes) {
    if (!splash) continue;
    if (!splash->playing()) {
      chosen = splash;
      break;
    }
    if (!chosen || splash->age() > chosen->age()) chosen = splash;
  }
  if (chosen) chosen->Play(Vec2(x, surfaceY), strength);
}

void SplashWatch::LateUpdate() {
  GameObject* hook = FindHookObject(engine().world());
  if (!hook) {
    seen_ = false;
    return;
  }
  const Vec3 at = hook->transform().position();
  const bool crossed = seen_ && std::abs(at.y - lastY_) < kJump;
  // Reaching the line exactly counts as crossing, but leaving from exactly on it doesn't, so a
  // hook that stops there splashes once and not twice.
  if (crossed && lastY_ > surfaceY && at.y <= surfaceY) {
    Splash(at.x, 1);
    if (bubbles) bubbles->Burst(Vec2(at.x, surfaceY - kBubblesBelow), bubblesIn);
  } else if (crossed && lastY_ < surfaceY && at.y >= surfaceY) {
    const int fish = std::clamp(LuoiCauScript::numberFishNow, 0, kMostFishCounted);
    // Five fish at 0.1 each give a strength of 1.5; from eight fish on it stays at 1.8.
    Splash(at.x, 1 + strengthPerFish * static_cast<float>(fish));
  }
  // Stored after a jump too, so the next frame is measured from the new place.
  lastY_ = at.y;
  seen_ = true;
}

}  // namespace gm
