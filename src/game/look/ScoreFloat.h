#pragma once

#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Image;
class RectTransform;
class Text;

// A floating score text that pops up, rises, grows and fades over its life. It takes a free
// place beside the texts already floating, so that several landings never pile up on one
// spot, and it stays under the top bar: pinned to a point above the screen (the surface seen
// from the deep), it shows at the top edge with `aboveMark` pointing up. A loss reads in
// `lossColor`. Only its look moves: its anchors stay where the game pinned them.
class ScoreFloat : public Component {
 public:
  static constexpr std::string_view kTypeName = "ScoreFloat";
  static void Describe(TypeBuilder<ScoreFloat>& t);

  float life = 1;        // seconds from appearing to gone
  float rise = 90;       // canvas units over the life
  float popFrom = 0.5f;  // the size it appears at
  float popSeconds = 0.15f;
  float growTo = 1.25f;    // the size it ends at
  float fadeFrom = 0.55f;  // of the life, when it starts to fade
  float gap = 6;           // canvas units kept between two floating texts
  float ceiling = 170;     // canvas units under the screen's top kept clear (the top bar)
  Color lossColor{0.96f, 0.3f, 0.24f, 1};
  GameObject* aboveMark = nullptr;

  void Start() override;
  void Update() override;

  // Its rectangle now, in canvas units from the screen's bottom left.
  bool Box(Vec2& min, Vec2& max) const;
  // The room it takes at the largest size it grows to.
  bool Footprint(Vec2& min, Vec2& max) const;
  float age() const { return age_; }

 private:
  RectTransform* rect_ = nullptr;
  Text* text_ = nullptr;
  Image* mark_ = nullptr;
  Vec2 base_{0, 0};
  float alpha_ = 1;
  float outlineAlpha_ = 1;
  float age_ = 0;
  bool started_ = false;

  bool CanvasSize(Vec2& size) const;
  bool BoxAt(Vec2 scale, Vec2& min, Vec2& max) const;
  float TopAtEnd(Vec2 position) const;
  void KeepUnderCeiling();
  void MakeRoom();
  void Pose();
};

}  // namespace gm
