#include "game/register_game_types.h"

#include "audio/SoundEffectsHelper.h"
#include "core/CGameManager.h"
#include "engine/type_builder.h"

namespace gm {

void RegisterGameTypes(TypeRegistry& types) {
  types.Register<CGameManager>();
  types.Register<SoundEffectsHelper>();
}

}  // namespace gm
