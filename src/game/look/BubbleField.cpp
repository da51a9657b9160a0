/*
 * Runs a fixed pool of bubbles built from this object's children in Start. Each LateUpdate may
 * spawn one bubble below the view and one behind the hook, then moves the live ones and hides
 * those that leave the range between `bottom` and `top`. A free bubble is one whose picture has no
 * sprite, so the pool keeps its own pointer to the sprite and gives it back on the next spawn.
 */
#include "game/look/BubbleField.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/SceneNames.h"

namespace gm {

namespace {
constexpr float kWobbleRate = 3.1f;
// A bubble starts this far below the view, so it never pops into sight.
constexpr float kBelowView = 0.6f;
constexpr float kSmallest = 0.45f;
constexpr float kLargest = 1.1f;
// The hook trails bubbles once it is this far under and moving at least this much a frame.
constexpr float kTrailDepth = 0.5f;
constexpr float kTrailMove = 0.02f;
constexpr float kTrailSpread = 0.18f;
constexpr float kBurstSpread = 0.5f;
}  // namespace

void BubbleField::Describe(TypeBuilder<BubbleField>& t) {
  t.field("rise", &BubbleField::rise)
      .field("wobble", &BubbleField::wobble)
      .field("ambientEvery", &BubbleField::ambientEvery)
      .field("trailEvery", &BubbleField::trailEvery)
      .field("surfaceY", &BubbleField::surfaceY)
      .method("liveBubbles", &BubbleField::liveBubbles);
}

void BubbleField::Start() {
  bubbles_.clear();
  for (GameObject* child : gameObject().children()) {
    auto* picture = child->GetComponent<SpriteRenderer>();
    if (!picture || !picture->sprite) continue;
    Bubble bubble;
    bubble.picture = picture;
    bubble.sprite = picture->sprite;
    Hide(bubble);
    bubbles_.push_back(bubble);
  }
}

int BubbleField::liveBubbles() const {
  int live = 0;
  for (const Bubble& b : bubbles_) live += b.live ? 1 : 0;
  return live;
}

void BubbleField::Hide(Bubble& bubble) {
  bubble.live = false;
  bubble.picture->sprite = nullptr;
}

// Takes the first free bubble. When all are live the request is dropped, so the pool size caps how
// many show at once.
void BubbleField::Spawn(Vec2 at) {
  for (Bubble& bubble : bubbles_) {
    if (bubble.live) continue;
    bubble.live = true;
    bubble.at = at;
    // With the default rise of 2.2, size 0.45 gives 2.2 * 0.925, about 2.0 units per second, and
    // size 1.1 gives 2.2 * 1.25 = 2.75.
    const float size = random_.Range(kSmallest, kLargest);
    // Big bubbles rise faster.
    bubble.speed = rise * (0.7f + 0.5f * size);
    // A random starting phase keeps bubbles from swaying in step.
    bubble.phase = random_.Range(0, 6.283f);
    bubble.picture->sprite = bubble.sprite;
    bubble.picture->drawScale = Vec2(size, size);
    Place(bubble);
    return;
  }
}

void BubbleField::Burst(Vec2 at, int count) {
  for (int i = 0; i < count; ++i) {
    Spawn(at + Vec2(random_.Range(-kBurstSpread, kBurstSpread), random_.Range(-0.6f, 0.0f)));
  }
}

// `at` is the world position without the wobble; the sideways swing is added only here, so it
// never builds up in the path. Subtracting the origin gives the local position as long as this
// object is neither turned nor scaled.
void BubbleField::Place(Bubble& bubble) const {
  const float x = bubble.at.x + wobble * std::sin(bubble.phase);
  const Vec3 origin = transform().position();
  Transform& t = bubble.picture->transform();
  t.SetLocalPosition(Vec3(x - origin.x, bubble.at.y - origin.y, t.localPosition().z));
}

void BubbleField::Trail() {
  GameObject* hook = FindHookObject(engine().world());
  if (!hook) {
    // Forgotten, so that a hook found later is not compared with a stale position and taken for a
    // fast mover.
    hookSeen_ = false;
    return;
  }
  const Vec2 at(hook->transform().position());
  const bool moving = hookSeen_ && glm::length(at - lastHook_) >= kTrailMove;
  lastHook_ = at;
  hookSeen_ = true;
  if (!moving || at.y > surfaceY - kTrailDepth) return;
  // The wait runs on scaled time and only while the hook moves deep enough; the bubbles' own
  // motion in LateUpdate uses unscaled time.
  trailWait_ -= engine().time().deltaTime;
  if (trailWait_ > 0) return;
  trailWait_ = trailEvery;
  Spawn(at + Vec2(random_.Range(-kTrailSpread, kTrailSpread), 0.3f));
}

void BubbleField::LateUpdate() {
  const float dt = engine().time().unscaledDeltaTime;
  clock_ += dt;
  const Camera* camera = Camera::Main(engine().world());
  float top = surfaceY;
  // Without a camera only the surface ends a bubble.
  float bottom = -1e9f;
  if (camera) {
    const Vec3 eye = camera->transform().position();
    const Vec2 view = camera->viewSize();
    top = std::min(top, eye.y + view.y * 0.5f + kBelowView);
    // Ambient bubbles start exactly here. The check in the loop below allows another kBelowView
    // further down, so a slightly rising camera does not hide a new bubble at once.
    bottom = eye.y - view.y * 0.5f - kBelowView;
    ambientWait_ -= dt;
    if (ambientWait_ <= 0 && bottom < surfaceY) {
      // At the default 0.4 the next wait is 0.2 to 0.6 seconds. It is set afresh, not added to, so
      // one long frame still makes only one bubble.
      ambientWait_ = ambientEvery * random_.Range(0.5f, 1.5f);
      Spawn(Vec2(eye.x + random_.Range(-0.5f, 0.5f) * view.x, bottom));
    }
  }
  Trail();
  for (Bubble& bubble : bubbles_) {
    if (!bubble.live) continue;
    bubble.at.y += bubble.speed * dt;
    bubble.phase += kWobbleRate * dt;
    // Out of the view: over it, or left below by a camera rising with the hook.
    if (bubble.at.y >= top || bubble.at.y < bottom - kBelowView) {
      Hide(bubble);
      continue;
    }
    Place(bubble);
  }
}

}  // namespace gm
