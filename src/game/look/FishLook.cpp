/*
 * Drives a fish's picture from the state of its CFishScript. Update advances the tail frames;
 * LateUpdate then follows changes of the big-fish flag, spreads hooked fish and moves the warning
 * mark. The mark is a separate object, created the first time the fish is big and reused after
 * that, so this component hides it when disabled, destroys it at its own end and observes the
 * world in case something else destroys it first.
 */
#include "game/look/FishLook.h"

#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/SceneNames.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/CFishScript.h"

namespace gm {

namespace {
// A bunch: the first fish in the middle, the next ones to either side a little higher, then
// a lower row between them.
constexpr std::array<Vec2, 9> kFan = {Vec2{0, 0},        Vec2{-0.55f, 0.25f}, Vec2{0.55f, 0.25f},
                                      Vec2{-1.0f, 0.6f}, Vec2{1.0f, 0.6f},    Vec2{-0.3f, -0.6f},
                                      Vec2{0.3f, -0.6f}, Vec2{-0.8f, -0.3f},  Vec2{0.8f, -0.3f}};
constexpr float kMarkAbove = 0.35f;
constexpr float kMarkPulseRate = 7;
constexpr float kMarkPulse = 0.12f;
constexpr float kMarkNearer = 0.05f;

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void FishLook::Describe(TypeBuilder<FishLook>& t) {
  t.field("frames", &FishLook::frames)
      .field("wagRate", &FishLook::wagRate)
      .field("wagPerSpeed", &FishLook::wagPerSpeed)
      .field("struggleRate", &FishLook::struggleRate)
      .field("bigScale", &FishLook::bigScale)
      .field("bigTint", &FishLook::bigTint)
      .field("mark", &FishLook::mark);
}

// Wraps after nine: fish 9 gets slot 0 again and fish 10 slot 1. Values of 0 or less are caught
// first, since a negative n would turn into a huge unsigned number in the modulo.
Vec2 FishLook::FanSlot(int n) { return n <= 0 ? kFan[0] : kFan[n % kFan.size()]; }

void FishLook::Awake() {
  picture_ = gameObject().GetComponent<SpriteRenderer>();
  fish_ = gameObject().GetComponent<CFishScript>();
  // Kept before any tint, so ShowBig can tint from it again and again without the colour darkening
  // each time.
  if (picture_) baseColor_ = picture_->color;
}

// The spawn script has set the big-fish flag by now; each fish starts its tail at its own
// point, so a school does not wag in step.
void FishLook::Start() {
  // Order 10 gives 3 * 0.61 = 1.83 frames.
  phase_ = static_cast<float>(gameObject().order() % 7) * 0.61f;
  ShowBig(fish_ && fish_->isBigFish);
}

void FishLook::Update() { Wag(); }

// `phase_` counts in frames, and its whole part picks the sprite. At the default rates a fish
// swimming 2 units per second wags at 3 + 2.5 * 2 = 8 frames per second; in any other action the
// speed is ignored. A null frame leaves the last picture up.
void FishLook::Wag() {
  if (!picture_ || frames.empty() || !fish_) return;
  float rate = struggleRate;
  if (fish_->fishAction == EnumFishAction::Boi) {
    rate = wagRate + wagPerSpeed * glm::length(fish_->velocity);
  }
  phase_ += rate * engine().time().deltaTime;
  const float cycle = static_cast<float>(frames.size());
  // Wrapped to keep the float small; one that grew without end would lose the fine steps of a
  // frame.
  if (phase_ >= cycle) phase_ = std::fmod(phase_, cycle);
  const Sprite* frame = frames[static_cast<std::size_t>(phase_) % frames.size()];
  if (frame) picture_->sprite = frame;
}

void FishLook::LateUpdate() {
  if (!fish_) return;
  clock_ += engine().time().unscaledDeltaTime;
  if (fish_->isBigFish != bigShown_) ShowBig(fish_->isBigFish);
  if (fish_->fishAction == EnumFishAction::CanCau && Playing()) FanOut();
  PlaceMark();
}

// The hook puts every fish it holds at the same point; each is moved to its own place in the
// bunch, counted among the fish that still show.
void FishLook::FanOut() {
  GameObject* hook = fish_->luoiCau;
  const auto* rod = hook ? hook->GetComponent<LuoiCauScript>() : nullptr;
  if (!rod || !picture_ || !picture_->sprite) return;
  // Counts the visible fish listed before this one, so hidden fish leave no gap. With a hidden, a
  // visible and then this fish, the count is 1; at thickness 0.8, slot (-0.55, 0.25) moves it by
  // (-0.44, 0.2).
  int shown = 0;
  for (GameObject* caught : rod->listFishCanCau) {
    if (caught == &gameObject()) break;
    if (caught->activeSelf()) ++shown;
  }
  if (shown == 0) return;
  const Vec3 scale = transform().localScale();
  const float thickness = picture_->sprite->worldSize().y * std::abs(scale.y);
  const Vec2 slot = FanSlot(shown) * thickness;
  // Added to the current position, so this relies on the hook having placed the fish afresh;
  // otherwise the offset would add up frame after frame.
  transform().SetPosition(transform().position() + Vec3(slot, 0));
}

void FishLook::ShowBig(bool big) {
  bigShown_ = big;
  if (!picture_) return;
  picture_->color = big ? Times(baseColor_, bigTint) : baseColor_;
  picture_->drawScale = big ? Vec2(bigScale, bigScale) : Vec2(1, 1);
  if (big && !mark_ && mark) {
    mark_ = &engine().Instantiate(*mark.tmpl);
    if (!observing_) gameObject().world().AddObserver(this);
    observing_ = true;
  }
  // `fish_` cannot be null here: a mark exists only after a call with `big` true, and both callers
  // pass true only when `fish_` is set.
  if (mark_) mark_->SetActive(big && fish_->fishAction == EnumFishAction::Boi);
}

void FishLook::PlaceMark() {
  if (!mark_) return;
  const bool shown = bigShown_ && fish_->fishAction == EnumFishAction::Boi;
  if (mark_->activeSelf() != shown) mark_->SetActive(shown);
  if (!shown || !picture_ || !picture_->sprite) return;
  const Vec3 at = transform().position();
  // bigScale is multiplied in because drawScale is not part of the transform's scale. A sprite 1
  // unit high at scale 1 gives half = 0.7, so the mark sits 1.05 above the fish.
  const float half =
      picture_->sprite->worldSize().y * std::abs(transform().localScale().y) * bigScale * 0.5f;
  mark_->transform().SetPosition(Vec3(at.x, at.y + half + kMarkAbove, at.z - kMarkNearer));
  if (auto* sign = mark_->GetComponent<SpriteRenderer>()) {
    const float pulse = 1 + kMarkPulse * std::sin(static_cast<float>(clock_) * kMarkPulseRate);
    sign->drawScale = Vec2(pulse, pulse);
  }
}

// LateUpdate does not run while disabled, so a mark left active would stay behind on its own.
// PlaceMark shows it again later if it is due.
void FishLook::OnDisable() {
  if (mark_ && mark_->activeSelf()) mark_->SetActive(false);
}

// Drops the pointer when the mark is destroyed elsewhere, so PlaceMark and OnDestroy do not touch
// a dead object.
void FishLook::OnDestroying(GameObject& object) {
  if (&object == mark_) mark_ = nullptr;
}

void FishLook::OnDestroy() {
  // Observing ends first, so destroying the mark below does not call back into this component.
  if (observing_) gameObject().world().RemoveObserver(this);
  observing_ = false;
  if (mark_ && mark_->alive()) gameObject().world().Destroy(*mark_);
  mark_ = nullptr;
}

}  // namespace gm
