#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// Ends the game from the question a back key asks on the first screens ("Quit the game?").
class QuitPrompt : public Component {
 public:
  static constexpr std::string_view kTypeName = "QuitPrompt";
  static void Describe(TypeBuilder<QuitPrompt>& t) { t.method("Quit", &QuitPrompt::Quit); }

  void Quit();
};

}  // namespace gm
