#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/data/codec.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"

namespace gm {

class Engine;

// A method that a button calls, named in scene data: object, component type, method.
struct ButtonBinding {
  GameObject* object = nullptr;
  std::string component;
  std::string method;
  Json args = Json::array();  // checked against the method when the data is read
};

// Calls each bound method whose object and component still exist.
void RunBindings(const std::vector<ButtonBinding>& bindings, Engine& engine);

// A clickable UI element. Scene bindings run first, then listeners added by code. Its target
// graphic (default: the Image on its own object) is tinted by its state; while a finger holds
// it, it shrinks to pressedScale about its pivot, and while it has the keys' focus it grows to
// focusedScale.
class Button : public Component {
 public:
  static constexpr std::string_view kTypeName = "Button";
  static void Describe(TypeBuilder<Button>& t);

  bool interactable = true;
  Color normalColor{1, 1, 1, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.7f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  float pressedScale = 0.94f;
  Color focusedColor{1, 0.92f, 0.6f, 1};
  float focusedScale = 1.12f;
  Image* targetGraphic = nullptr;
  std::vector<ButtonBinding> onClick;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs the click when the button can take one; true when it ran.
  bool Click();
  bool CanClick() const;
  // Whether a click does anything: a button may be there only to stop taps.
  bool HasActions() const { return !onClick.empty() || !listeners_.empty(); }

  // Held by a finger that is still over it (set by the UI input router).
  bool isPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  // Shown as the keys' focus (set by the UI focus).
  bool isFocused() const { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }
  // The tint of the target graphic in the current state.
  const Color& currentTint() const;
  Image* target() const {
    return targetGraphic ? targetGraphic : gameObject().GetComponent<Image>();
  }

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
  bool focused_ = false;
};

template <>
struct Codec<ButtonBinding> {
  static Json Write(const ButtonBinding& b, ValueContext& ctx);
  static ButtonBinding Read(const Json& j, ValueContext& ctx);
};
template <>
inline constexpr bool kIsReference<ButtonBinding> = true;

}  // namespace gm
