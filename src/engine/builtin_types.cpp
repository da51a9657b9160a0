/*
 * Registers the engine's three UI types and its audio source with the registry that the caller
 * passes in.
 */
#include "engine/builtin_types.h"

#include "engine/audio_source.h"
#include "engine/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gm {

void RegisterBuiltinTypes(TypeRegistry& types) {
  types.Register<Text>();
  types.Register<Image>();
  types.Register<Button>();
  types.Register<AudioSource>();
}

}  // namespace gm
