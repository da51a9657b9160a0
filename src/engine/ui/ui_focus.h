#pragma once

#include <vector>

#include "engine/engine_system.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_raycast.h"

namespace gm {

class Button;
class Engine;

// Keys and controllers on the UI. The focus moves among the buttons a tap could reach that do
// something when clicked, in reading order (rows from the top, each from the left); a confirm
// presses the focused button, or the screen's DefaultButton while the focus is not shown; back is
// the screen's BackButton. The focus shows (the button raised and lit) once keys move it or a
// confirm finds no default, and hides at the next touch. When the focused button goes (its panel
// closed), the focus moves to the default, else the first button. Adds itself to the engine's
// systems and the world's observers for its lifetime.
class UiFocus final : public EngineSystem, public WorldObserver {
 public:
  explicit UiFocus(Engine& engine);
  ~UiFocus() override;
  UiFocus(const UiFocus&) = delete;
  UiFocus& operator=(const UiFocus&) = delete;

  void BeforeFrame() override;
  void OnDestroying(GameObject& object) override;

  // The focused button, shown or not; nullptr when none.
  Button* focused() const { return focused_; }
  bool shown() const { return shown_; }

  // The buttons the focus moves among, in its order.
  std::vector<Button*> Reachable();

 private:
  Engine& engine_;
  UiRaycaster raycaster_;
  Button* focused_ = nullptr;
  bool shown_ = false;

  void Move(int step);
  void Confirm();
  void Show(Button* button);
  void Hide();
};

}  // namespace gm
