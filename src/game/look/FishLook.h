#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/data/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace gm {

class CFishScript;
class SpriteRenderer;
struct Sprite;

// How a fish looks as it lives: its tail wags through `frames` (faster the faster it swims,
// wildly on the hook and in flight); caught fish hang fanned out around the hook, so that a
// full hook looks full; a big fish is drawn larger and darker with a warning mark over it
// while it swims. Only the picture changes, and the place of a hooked fish, never the rules.
class FishLook : public Component, private WorldObserver {
 public:
  static constexpr std::string_view kTypeName = "FishLook";
  static void Describe(TypeBuilder<FishLook>& t);

  std::vector<const Sprite*> frames;  // one wag of the tail; the first is the still picture
  float wagRate = 3;                  // frames per second at a standstill
  float wagPerSpeed = 2.5f;           // more frames per second per world unit per second
  float struggleRate = 16;            // on the hook and on the way to the basket
  float bigScale = 1.4f;
  Color bigTint{1.0f, 0.45f, 0.4f, 1.0f};
  TemplateRef mark;  // the warning shown over a big fish

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Where the n-th fish on a hook hangs, in fish thicknesses from where the first hangs.
  static Vec2 FanSlot(int n);
  GameObject* markObject() const { return mark_; }

 private:
  SpriteRenderer* picture_ = nullptr;
  CFishScript* fish_ = nullptr;
  Color baseColor_{1, 1, 1, 1};
  float phase_ = 0;
  bool bigShown_ = false;
  GameObject* mark_ = nullptr;
  bool observing_ = false;
  double clock_ = 0;

  void Wag();
  void FanOut();
  void ShowBig(bool big);
  void PlaceMark();
  void OnDestroying(GameObject& object) override;
};

}  // namespace gm
