#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/type_info.h"
#include "engine/ui/ui_layout.h"

namespace gm {

class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
class World;

// The UI components of one object.
struct UiParts {
  RectTransform* rect = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
};

// The UI component types, looked up once, so that an object's parts are found without casts.
class UiTypes {
 public:
  explicit UiTypes(const TypeRegistry& types);
  UiParts PartsOf(const GameObject& object) const;
  const TypeInfo& canvas() const { return *canvas_; }

 private:
  const TypeInfo* canvas_;
  const TypeInfo* rect_;
  const TypeInfo* image_;
  const TypeInfo* text_;
  const TypeInfo* button_;
};

// The active canvases in draw order: lower sortingOrder first, then scene order. A canvas
// inside another canvas's tree is an ordinary element of it.
void CollectCanvases(const World& world, const UiTypes& types, std::vector<Canvas*>& out);

// Pressed looks and local scales as the element is drawn.
Vec2 DrawnScale(const GameObject& object, const UiParts& parts);

// Visits the canvas object and each active element below it in draw order (parents before
// children, siblings in order) with its rectangle: visit(GameObject&, const UiParts&,
// const UiRect&).
template <class Visit>
void WalkElement(GameObject& object, const UiRect& parent, const UiTypes& types, Visit& visit) {
  if (!object.alive() || !object.activeInHierarchy()) return;
  const UiParts parts = types.PartsOf(object);
  const UiRect rect = LayoutChild(parent, parts.rect, DrawnScale(object, parts));
  visit(object, parts, rect);
  for (GameObject* child : object.children()) WalkElement(*child, rect, types, visit);
}

template <class Visit>
void WalkCanvas(const Canvas& canvas, GameObject& root, Vec2 screen, const UiTypes& types,
                Visit&& visit) {
  const UiRect rect = CanvasRect(canvas, screen);
  visit(root, types.PartsOf(root), rect);
  for (GameObject* child : root.children()) WalkElement(*child, rect, types, visit);
}

}  // namespace gm
