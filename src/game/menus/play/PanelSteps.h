#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace gm {

// Shows or hides the scene object that carries a button, text or image.
inline void ShowObjectOf(Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

// "$" and the amount, without grouping.
inline std::string MoneyText(std::int32_t amount) { return fmt::format("${}", amount); }

}  // namespace gm
