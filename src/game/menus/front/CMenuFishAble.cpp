/*
 * Slides a panel between two heights, one step per fixed update. FixedUpdate chooses the direction
 * from isUp and the game's state, and moveUp or moveDown steps only while the bound is not
 * reached. Heights are compared in screen pixels, while the panel is stored in canvas units, so
 * PanelY and MovePanel convert in opposite directions.
 */
#include "game/menus/front/CMenuFishAble.h"

#include <fmt/format.h>

#include <numbers>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/SceneNames.h"

namespace gm {

namespace {
// The screen height the designer's bounds are given for.
constexpr float kDesignHeight = 320;
}  // namespace

void CMenuFishAble::Describe(TypeBuilder<CMenuFishAble>& t) {
  using M = CMenuFishAble;
  t.field("GrFishAble", &M::GrFishAble)
      .field("btShowHide", &M::btShowHide)
      .field("maxY", &M::maxY)
      .field("minY", &M::minY)
      .field("isUp", &M::isUp)
      .field("speed", &M::speed)
      .method("clickButtonShow", &M::clickButtonShow)
      .method("moveUp", &M::moveUp)
      .method("moveDown", &M::moveDown);
}

void CMenuFishAble::Start() {
  const Vec2 screen = engine().platform().screenSize;
  // On a screen 640 high, a bound of 100 becomes 200. The fields are scaled in place, so a second
  // run would scale them again.
  maxY *= screen.y / kDesignHeight;
  minY *= screen.y / kDesignHeight;
  engine().log().Debug(fmt::format("with: {}  height: {}", screen.x, screen.y));
}

void CMenuFishAble::FixedUpdate() {
  if (!Playing()) {
    // Forgets the player's wish too: when play resumes the panel stays down until the button is
    // clicked.
    isUp = false;
    moveDown();
  } else if (isUp) {
    moveUp();
  } else {
    moveDown();
  }
}

// No clamping: the last step may pass the bound by less than one step.
void CMenuFishAble::moveUp() {
  // Panel() is tested first because PanelY and MovePanel dereference it unchecked.
  if (Panel() && PanelY() < maxY) MovePanel(engine().time().fixedDeltaTime * speed);
}

void CMenuFishAble::moveDown() {
  if (Panel() && PanelY() > minY) MovePanel(-engine().time().fixedDeltaTime * speed);
}

void CMenuFishAble::clickButtonShow() {
  isUp = !isUp;
  if (!btShowHide) return;
  Transform& face = btShowHide->transform();
  // Half a turn about the y axis; the next click completes the full turn.
  face.SetLocalRotation(face.localRotation() *
                        glm::angleAxis(std::numbers::pi_v<float>, Vec3(0, 1, 0)));
}

RectTransform* CMenuFishAble::Panel() const {
  return GrFishAble ? GrFishAble->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Takes the nearest canvas, from the panel's own object upwards; without one, a unit counts as one
// pixel.
float CMenuFishAble::PixelsPerUnit() const {
  for (GameObject* at = GrFishAble ? &GrFishAble->gameObject() : nullptr; at; at = at->parent()) {
    if (const Canvas* canvas = at->GetComponent<Canvas>()) {
      return canvas->ScaleFactor(engine().platform().screenSize);
    }
  }
  return 1;
}

float CMenuFishAble::PanelY() const { return Panel()->anchoredPosition.y * PixelsPerUnit(); }

void CMenuFishAble::MovePanel(float pixels) {
  // At 2 pixels per unit, a step of 4 pixels adds 2 units.
  Panel()->anchoredPosition.y += pixels / PixelsPerUnit();
}

}  // namespace gm
