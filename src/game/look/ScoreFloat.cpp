/*
 * Finds a free place for a floating text once, then animates it from that place. Start reads the
 * text's own alphas and pinned position, lets MakeRoom settle base_, and draws the first pose;
 * Update then only adds to age_ and calls Pose. Pose works out size, height and fade afresh from
 * age_, base_ and the stored alphas, so nothing builds up from frame to frame. The texts find each
 * other through the world's component list and compare footprints.
 */
#include "game/look/ScoreFloat.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/MoneyText.h"

namespace gm {

namespace {

// Places tried in turn, in text sizes from where the game put it: above and below first, then
// beside, then further down (the top bar stops a column from growing upwards).
constexpr std::array<Vec2, 20> kPlaces = {
    Vec2{0, 0},      Vec2{0, 1},      Vec2{0, -1},    Vec2{-1, 0.5f}, Vec2{1, 0.5f},
    Vec2{-1, -0.5f}, Vec2{1, -0.5f},  Vec2{0, 2},     Vec2{0, -2},    Vec2{-1, 1.5f},
    Vec2{1, 1.5f},   Vec2{-1, -1.5f}, Vec2{1, -1.5f}, Vec2{0, -3},    Vec2{-1, -2.5f},
    Vec2{1, -2.5f},  Vec2{0, -4},     Vec2{0, -5},    Vec2{0, -6},    Vec2{0, -7}};

// The comparisons are strict, so boxes that merely touch at an edge don't overlap.
bool Overlap(Vec2 aMin, Vec2 aMax, Vec2 bMin, Vec2 bMax) {
  return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

// Fast at first and slow at the end: 0.5 gives 0.75.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace

void ScoreFloat::Describe(TypeBuilder<ScoreFloat>& t) {
  t.field("life", &ScoreFloat::life)
      .field("rise", &ScoreFloat::rise)
      .field("popFrom", &ScoreFloat::popFrom)
      .field("popSeconds", &ScoreFloat::popSeconds)
      .field("growTo", &ScoreFloat::growTo)
      .field("fadeFrom", &ScoreFloat::fadeFrom)
      .field("gap", &ScoreFloat::gap)
      .field("ceiling", &ScoreFloat::ceiling)
      .field("lossColor", &ScoreFloat::lossColor)
      .field("aboveMark", &ScoreFloat::aboveMark);
}

// By now the game has pinned the text's anchors to the screen point of the landing.
void ScoreFloat::Start() {
  rect_ = gameObject().GetComponent<RectTransform>();
  text_ = gameObject().GetComponentInChildren<Text>();
  if (text_) {
    if (text_->text.starts_with(kMinusSign)) {
      text_->color = Color{lossColor.r, lossColor.g, lossColor.b, text_->color.a};
    }
    // Read after the loss colour is set, which keeps the text's alpha. Pose multiplies these
    // stored values, so they must be taken before its first call.
    alpha_ = text_->color.a;
    outlineAlpha_ = text_->outlineColor.a;
  }
  if (rect_) base_ = rect_->anchoredPosition;
  // Must come before MakeRoom: BoxAt refuses a text that hasn't started, and the search for a
  // place would stop at its first try.
  started_ = true;
  MakeRoom();
  if (aboveMark) {
    // An anchor above 1 is a point over the screen's top edge.
    aboveMark->SetActive(rect_ && rect_->anchorMin.y > 1);
    mark_ = aboveMark->GetComponent<Image>();
  }
  Pose();
}

void ScoreFloat::Update() {
  age_ += engine().time().deltaTime;
  Pose();
}

bool ScoreFloat::CanvasSize(Vec2& size) const {
  const Canvas* canvas = nullptr;
  // The nearest canvas above this object counts; one on the object itself isn't looked at.
  for (const GameObject* o = gameObject().parent(); o && !canvas; o = o->parent()) {
    canvas = o->GetComponent<Canvas>();
  }
  if (!canvas) return false;
  const Vec2 screen = engine().platform().screenSize;
  const float unit = canvas->ScaleFactor(screen);
  // Written as a negation so that a NaN factor is refused as well as zero or a negative one.
  if (!(unit > 0)) return false;
  size = screen / unit;
  return true;
}

bool ScoreFloat::Box(Vec2& min, Vec2& max) const {
  const Vec3 scale = transform().localScale();
  return BoxAt(Vec2(std::abs(scale.x), std::abs(scale.y)), min, max);
}

// The room a text takes over its life: its place now at the largest size it grows to.
bool ScoreFloat::Footprint(Vec2& min, Vec2& max) const {
  // 1.1 is the peak of the pop, so a text with a smaller growTo still reserves that much room.
  const float largest = std::max(growTo, 1.1f);
  return BoxAt(Vec2(largest, largest), min, max);
}

bool ScoreFloat::BoxAt(Vec2 scale, Vec2& min, Vec2& max) const {
  Vec2 canvas;
  if (!rect_ || !started_ || !CanvasSize(canvas)) return false;
  const Vec2 size = rect_->sizeDelta * scale;
  // The anchor is a share of the canvas and the offset is in canvas units: an anchor of 0.5 on a
  // width of 540 with an offset of 10 puts the pivot at 280. A text 100 wide with its pivot in the
  // middle then spans 230 to 330.
  const Vec2 at = rect_->anchorMin * canvas + rect_->anchoredPosition;
  min = at - size * rect_->pivot;
  max = min + size;
  return true;
}

void ScoreFloat::MakeRoom() {
  if (!rect_) return;
  KeepUnderCeiling();
  std::vector<ScoreFloat*> others;
  for (Component* c : engine().world().FindComponentsOfType(type())) {
    auto* other = static_cast<ScoreFloat*>(c);
    if (other != this && other->started_ && other->gameObject().activeInHierarchy()) {
      others.push_back(other);
    }
  }
  // With nobody else floating, the place under the ceiling is already final.
  if (others.empty()) return;
  Vec2 canvas;
  if (!CanvasSize(canvas)) return;
  // Half a unit of slack, so that a text KeepUnderCeiling has just set exactly at the limit isn't
  // turned away by rounding.
  const float limit = canvas.y - ceiling + 0.5f;
  // One step is the largest size plus the gap: a height of 40 with growTo 1.25 and a gap of 6
  // gives 56.
  const Vec2 step = rect_->sizeDelta * std::max(growTo, 1.1f) + Vec2(gap, gap);
  for (const Vec2 place : kPlaces) {
    rect_->anchoredPosition = base_ + place * step;
    Vec2 min;
    Vec2 max;
    if (!Footprint(min, max)) return;
    if (TopAtEnd(rect_->anchoredPosition) > limit || min.x < 0 || max.x > canvas.x) continue;
    // The others are measured where they are now, with the part of their rise already done. This
    // box is widened by half the gap, so an equal text one whole step away passes with room to
    // spare.
    const bool free = std::none_of(others.begin(), others.end(), [&](const ScoreFloat* o) {
      Vec2 oMin;
      Vec2 oMax;
      return o->Footprint(oMin, oMax) && Overlap(min - gap * 0.5f, max + gap * 0.5f, oMin, oMax);
    });
    if (free) {
      // Pose starts from base_, so the place found has to be stored there or the next frame would
      // undo it.
      base_ = rect_->anchoredPosition;
      return;
    }
  }
  // No place was free, so the text goes back to its first one and may lie over another.
  rect_->anchoredPosition = base_;
}

// The top of the text at `position`, grown to its last size and risen all the way.
float ScoreFloat::TopAtEnd(Vec2 position) const {
  Vec2 canvas;
  if (!CanvasSize(canvas)) return 0;
  const float centre =
      rect_->anchorMin.y * canvas.y + position.y + rect_->sizeDelta.y * (0.5f - rect_->pivot.y);
  return centre + rect_->sizeDelta.y * std::max(growTo, 1.1f) * 0.5f + rise;
}

// Even at its end it must stay under the top bar.
void ScoreFloat::KeepUnderCeiling() {
  Vec2 canvas;
  if (!CanvasSize(canvas)) return;
  // On a canvas 960 high with a ceiling of 170 the limit is 790; a text that would end at 820
  // starts 30 lower. One that ends below the limit isn't moved.
  const float over = TopAtEnd(base_) - (canvas.y - ceiling);
  if (over > 0) base_.y -= over;
  rect_->anchoredPosition = base_;
}

void ScoreFloat::Pose() {
  // A life of zero or less goes straight to the end pose instead of dividing by zero.
  const float t = life > 0 ? std::clamp(age_ / life, 0.0f, 1.0f) : 1.0f;
  float size = 1;
  if (popSeconds > 0 && age_ < popSeconds) {
    // A pop past full size and back.
    const float p = age_ / popSeconds;
    // From 0.5 the size is 0.95 halfway through the pop, and it nears 1.1 at its end.
    size = popFrom + (1.1f - popFrom) * EaseOut(p);
  } else {
    size = 1.1f + (growTo - 1.1f) * t;
  }
  transform().SetLocalScale(Vec3(size, size, 1));
  if (rect_) rect_->anchoredPosition = base_ + Vec2(0, rise * EaseOut(t));
  // With fadeFrom at 0.55 the text is half faded at t = 0.775. The test for 1 or more keeps it
  // opaque and avoids a division by zero.
  const float fade = t <= fadeFrom || fadeFrom >= 1 ? 1 : 1 - (t - fadeFrom) / (1 - fadeFrom);
  if (text_) {
    text_->color.a = alpha_ * fade;
    text_->outlineColor.a = outlineAlpha_ * fade;
  }
  if (mark_) mark_->color.a = fade;
}

}  // namespace gm
