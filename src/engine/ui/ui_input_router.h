#pragma once

#include <vector>

#include "engine/engine_system.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_raycast.h"

namespace gm {

class Button;
class Engine;

// Turns touches into button clicks: a touch that begins on a button presses it (tint and
// pressed look while the finger stays over it) and clicks it when it ends over the same
// button. Only the topmost element under the finger counts. Touches still reach game code.
// Adds itself to the engine's systems and the world's observers for its lifetime.
class UiInputRouter final : public EngineSystem, public WorldObserver {
 public:
  explicit UiInputRouter(Engine& engine);
  ~UiInputRouter() override;
  UiInputRouter(const UiInputRouter&) = delete;
  UiInputRouter& operator=(const UiInputRouter&) = delete;

  void BeforeFrame() override;
  void OnDeactivated(GameObject& object) override { Forget(object); }
  void OnDestroying(GameObject& object) override { Forget(object); }

  // True when a tap at the button's centre would click it: active, interactable and the
  // topmost element there.
  static bool IsTopmostAt(const Button& button);

 private:
  struct Press {
    int fingerId;
    Button* button;
  };

  Engine& engine_;
  UiRaycaster raycaster_;
  std::vector<Press> presses_;

  void Forget(GameObject& object);
  void Refresh(Button& button);
};

}  // namespace gm
