#include "engine/ui/button.h"

#include "engine/engine.h"
#include "engine/type_builder.h"

namespace gm {

void Button::Describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("normalColor", &Button::normalColor)
      .field("disabledColor", &Button::disabledColor)
      .field("pressedColor", &Button::pressedColor)
      .field("pressedScale", &Button::pressedScale)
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
      m->call(*target, Json::array(), engine.live());
    }
  }
}

const Color& Button::currentTint() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

bool Button::Click() {
  if (!CanClick()) return false;
  const auto listeners = listeners_;
  RunBindings(onClick, engine());
  for (const auto& listener : listeners) listener();
  return true;
}

Json Codec<ButtonBinding>::Write(const ButtonBinding& b, ValueContext& ctx) {
  return Json{{"object", Codec<GameObject*>::Write(b.object, ctx)},
              {"component", b.component},
              {"method", b.method}};
}

ButtonBinding Codec<ButtonBinding>::Read(const Json& j, ValueContext& ctx) {
  if (!j.is_object() || !j.contains("object") || !j.contains("component") ||
      !j.contains("method") || j.size() != 3) {
    throw DataError(
        fmt::format("expected {{\"object\", \"component\", \"method\"}}, got {}", j.dump()));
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
  if (m->arity != 0) throw DataError(fmt::format("{}.{} takes arguments", b.component, b.method));
  return b;
}

}  // namespace gm
