/*
 * Runs what a click is bound to, picks the tint for a button's state, and reads and writes
 * bindings as JSON. A binding names an object, a component type and a method: reading looks all
 * three up and throws DataError on a mismatch, while running looks the component and method up
 * again and skips what is gone.
 */
#include "engine/ui/button.h"

#include "engine/engine.h"
#include "engine/scene/type_builder.h"

namespace gm {

void Button::Describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("normalColor", &Button::normalColor)
      .field("disabledColor", &Button::disabledColor)
      .field("pressedColor", &Button::pressedColor)
      .field("pressedScale", &Button::pressedScale)
      .field("focusedColor", &Button::focusedColor)
      .field("focusedScale", &Button::focusedScale)
      .field("targetGraphic", &Button::targetGraphic)
      .field("onClick", &Button::onClick)
      .method("Click", &Button::Click);
}

bool Button::CanClick() const {
  return alive() && interactable && gameObject().activeInHierarchy();
}

void RunBindings(const std::vector<ButtonBinding>& bindings, Engine& engine) {
  // A copy: a handler may rebind or destroy what holds the list.
  const std::vector<ButtonBinding> copy = bindings;
  for (const ButtonBinding& b : copy) {
    if (!b.object || !b.object->alive()) continue;
    Component* target = b.object->FindComponent(b.component);
    if (!target) continue;
    if (const MethodInfo* m = target->type().FindMethod(b.method)) {
      m->call(*target, b.args, engine.live());
    }
  }
}

const Color& Button::currentTint() const {
  // The first match wins: a disabled button shows disabledColor even while pressed, and a pressed
  // one with focus shows pressedColor.
  if (!interactable) return disabledColor;
  if (pressed_) return pressedColor;
  return focused_ ? focusedColor : normalColor;
}

bool Button::Click() {
  if (!CanClick()) return false;
  // Copied before the bindings run, since one of them may clear the listeners or destroy the
  // button; the listeners of this click run all the same.
  const auto listeners = listeners_;
  RunBindings(onClick, engine());
  for (const auto& listener : listeners) listener();
  return true;
}

Json Codec<ButtonBinding>::Write(const ButtonBinding& b, ValueContext& ctx) {
  Json out{{"object", Codec<GameObject*>::Write(b.object, ctx)},
           {"component", b.component},
           {"method", b.method}};
  if (!b.args.empty()) out["args"] = b.args;
  return out;
}

ButtonBinding Codec<ButtonBinding>::Read(const Json& j, ValueContext& ctx) {
  // With args exactly four keys are expected, without them three, so an unknown extra key is
  // refused instead of ignored.
  const bool withArgs = j.is_object() && j.contains("args");
  if (!j.is_object() || !j.contains("object") || !j.contains("component") ||
      !j.contains("method") || j.size() != (withArgs ? 4u : 3u)) {
    throw DataError(fmt::format(
        "expected {{\"object\", \"component\", \"method\"[, \"args\"]}}, got {}", DescribeJson(j)));
  }
  ButtonBinding b;
  b.object = Codec<GameObject*>::Read(j["object"], ctx);
  b.component = Codec<std::string>::Read(j["component"], ctx);
  b.method = Codec<std::string>::Read(j["method"], ctx);
  if (!b.object) throw DataError("a click binding needs an object");
  Component* target = b.object->FindComponent(b.component);
  if (!target) {
    throw DataError(
        fmt::format("object \"{}\" has no {}", j["object"].get<std::string>(), b.component));
  }
  const MethodInfo* m = target->type().FindMethod(b.method);
  if (!m) throw DataError(fmt::format("{} has no method \"{}\"", b.component, b.method));
  if (withArgs) b.args = j["args"];
  // The arguments are checked even when left out, as the default empty array, and an error gains
  // the component and method names.
  try {
    m->check(b.args, ctx);
  } catch (const DataError& e) {
    throw DataError(fmt::format("{}.{}: {}", b.component, b.method, e.what()));
  }
  return b;
}

}  // namespace gm
