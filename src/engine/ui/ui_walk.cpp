/*
 * Gathers what a walk over the UI needs: the canvases in order, an object's UI components and its
 * drawn scale. CollectCanvases descends from the world's roots through FindCanvases and then
 * sorts, while PartsOf and DrawnScale serve the walk templates object by object.
 */
#include "engine/ui/ui_walk.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace gm {

UiTypes::UiTypes(const TypeRegistry& types)
    : canvas_(&types.Of<Canvas>()),
      rect_(&types.Of<RectTransform>()),
      image_(&types.Of<Image>()),
      text_(&types.Of<Text>()),
      button_(&types.Of<Button>()) {}

UiParts UiTypes::PartsOf(const GameObject& object) const {
  UiParts parts;
  for (const auto& c : object.components()) {
    if (!c->alive()) continue;
    // Types are compared by address, so a match is exact, and of two live components of one type
    // the later one is kept.
    const TypeInfo* t = &c->type();
    if (t == rect_) {
      parts.rect = static_cast<RectTransform*>(c.get());
    } else if (t == image_) {
      parts.image = static_cast<Image*>(c.get());
    } else if (t == text_) {
      parts.text = static_cast<Text*>(c.get());
    } else if (t == button_) {
      parts.button = static_cast<Button*>(c.get());
    }
  }
  return parts;
}

Vec2 DrawnScale(const GameObject& object, const UiParts& parts) {
  Vec2 scale(object.transform().localScale());
  // Pressed wins over focused, so the two scales are never multiplied together.
  if (parts.button && parts.button->isPressed()) {
    scale *= parts.button->pressedScale;
  } else if (parts.button && parts.button->isFocused()) {
    scale *= parts.button->focusedScale;
  }
  return scale;
}

namespace {

void FindCanvases(GameObject& object, const UiTypes& types, std::vector<Canvas*>& out) {
  if (!object.alive() || !object.activeInHierarchy()) return;
  for (const auto& c : object.components()) {
    if (c->alive() && &c->type() == &types.canvas()) {
      out.push_back(static_cast<Canvas*>(c.get()));
      // Stops at the first canvas on a branch, so a nested one is not listed and its elements are
      // not walked twice.
      return;
    }
  }
  for (GameObject* child : object.children()) FindCanvases(*child, types, out);
}

}  // namespace

void CollectCanvases(const World& world, const UiTypes& types, std::vector<Canvas*>& out) {
  out.clear();
  for (GameObject* root : world.roots()) FindCanvases(*root, types, out);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort is not stable, so canvases of equal sortingOrder need this second key.
    return a->gameObject().order() < b->gameObject().order();
  });
}

}  // namespace gm
