#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class KeyValueStore;

// True while the player has no language of their own: nothing stored, or a stored 0 that
// was not picked from the list (0 is also Chinese).
bool LanguageNotChosenYet(const KeyValueStore& store);

// Puts every scene in the player's language from its first frame: the stored choice, or the
// device's default while there is none. It stores nothing; the play scene does that.
class GameLanguage : public Component {
 public:
  static constexpr std::string_view kTypeName = "GameLanguage";
  static void Describe(TypeBuilder<GameLanguage>&) {}

  void Awake() override;
};

}  // namespace gm
