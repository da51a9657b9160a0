#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/codec.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/type_builder.h"

namespace gm {

// A method that a button calls, named in scene data: object, component type, method.
struct ButtonBinding {
  GameObject* object = nullptr;
  std::string component;
  std::string method;
};

// A clickable UI element. Scene bindings run first, then listeners added by code.
class Button : public Component {
 public:
  static constexpr std::string_view kTypeName = "Button";
  static void Describe(TypeBuilder<Button>& t);

  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.7f};
  std::vector<ButtonBinding> onClick;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs the click when the button can take one; true when it ran.
  bool Click();
  bool CanClick() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

template <>
struct Codec<ButtonBinding> {
  static Json Write(const ButtonBinding& b, ValueContext& ctx);
  static ButtonBinding Read(const Json& j, ValueContext& ctx);
};
template <>
inline constexpr bool kIsReference<ButtonBinding> = true;

}  // namespace gm
