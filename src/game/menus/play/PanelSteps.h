#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/core/MoneyText.h"

namespace gm {

// Shows or hides the scene object that carries a button, text or image.
inline void ShowObjectOf(Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

}  // namespace gm
