#pragma once

#include <memory>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_walk.h"

namespace gm::test {

// A part of a canvas laid out as the UI pass lays it out, shown or not.
struct UiElement {
  GameObject* object;
  UiParts parts;
  UiRect rect;
  const UiElement* parent;
  Vec2 min{0, 0};  // what it draws: its rectangle, until a test lays out its letters
  Vec2 max{0, 0};
};

// `object` and everything under it, parents before their children.
inline void CollectUiElements(GameObject& object, const UiRect& parentRect, const UiElement* parent,
                              const UiTypes& types, std::vector<std::unique_ptr<UiElement>>& out) {
  const UiParts parts = types.PartsOf(object);
  const UiRect rect = LayoutChild(parentRect, parts.rect, DrawnScale(object, parts));
  out.push_back(
      std::make_unique<UiElement>(UiElement{&object, parts, rect, parent, rect.min, rect.max}));
  const UiElement* self = out.back().get();
  for (GameObject* child : object.children()) CollectUiElements(*child, rect, self, types, out);
}

}  // namespace gm::test
