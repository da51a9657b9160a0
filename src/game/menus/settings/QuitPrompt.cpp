/*
 * Passes the request to quit to the engine's platform.
 */
#include "game/menus/settings/QuitPrompt.h"

#include "engine/engine.h"

namespace gm {

void QuitPrompt::Quit() { engine().platform().Quit(); }

}  // namespace gm
