/*
 * Writes a sprite pointer as its name, or as JSON null when there is none, and reads it back by
 * looking the name up in the context's resources.
 */
#include "engine/render/sprite.h"

#include "engine/data/resources.h"

namespace gm {

Json Codec<const Sprite*>::Write(const Sprite* sprite, ValueContext&) {
  return sprite ? Json(sprite->name) : Json(nullptr);
}

const Sprite* Codec<const Sprite*>::Read(const Json& j, ValueContext& ctx) {
  if (j.is_null()) return nullptr;
  return ctx.resources().Sprite(Codec<std::string>::Read(j, ctx));
}

}  // namespace gm
