#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Button;
class Canvas;
class RectTransform;

// The sliding fish panel of the play screen: rises while the player wants it up and the game
// is in play, sinks otherwise. Its vertical position is the y of its anchored position in
// screen pixels; the bounds are set for a screen 320 pixels high and scaled on start.
class CMenuFishAble : public Component {
 public:
  static constexpr std::string_view kTypeName = "CMenuFishAble";
  static void Describe(TypeBuilder<CMenuFishAble>& t);

  Button* GrFishAble = nullptr;
  Button* btShowHide = nullptr;
  float maxY = 0;
  float minY = 0;
  bool isUp = true;
  float speed = 0;  // screen pixels per second

  void Start() override;
  void FixedUpdate() override;

  void clickButtonShow();
  void moveUp();
  void moveDown();

 private:
  float PanelY() const;
  void MovePanel(float pixels);
  RectTransform* Panel() const;
  // Screen pixels per canvas unit at the panel.
  float PixelsPerUnit() const;
};

}  // namespace gm
