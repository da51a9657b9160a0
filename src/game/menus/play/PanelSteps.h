#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/core/MoneyText.h"

namespace gm {

// Menu panels are shown and hidden, never made; an unset reference leaves its step undone.
inline void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Shows or hides the scene object that carries a button, text or image.
inline void ShowObjectOf(Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

}  // namespace gm
