/*
 * Adds the popup, quit, start-over and volume components to the given registry; VolumeSetting is
 * registered here although it lives with the sound code.
 */
#include "game/menus/settings/register_settings_types.h"

#include "engine/scene/type_builder.h"
#include "game/menus/settings/Popup.h"
#include "game/menus/settings/QuitPrompt.h"
#include "game/menus/settings/StartOver.h"
#include "game/sound/VolumeSetting.h"

namespace gm {

void RegisterSettingsTypes(TypeRegistry& types) {
  types.Register<Popup>();
  types.Register<QuitPrompt>();
  types.Register<StartOver>();
  types.Register<VolumeSetting>();
}

}  // namespace gm
