/*
 * Enters each built-in component type into the given TypeRegistry, where Register<T> makes a
 * TypeInfo from the type's name, the step functions it overrides and its Describe.
 * TypeRegistry::Of<T>() throws std::logic_error for a type it does not hold, so this has to run
 * before code asks for one of these types.
 */
#include "engine/scene/builtin_types.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/back_button.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace gm {

void RegisterBuiltinTypes(TypeRegistry& types) {
  types.Register<Text>();
  types.Register<Image>();
  types.Register<Button>();
  types.Register<Canvas>();
  types.Register<RectTransform>();
  types.Register<BackButton>();
  types.Register<DefaultButton>();
  types.Register<SpriteRenderer>();
  types.Register<Camera>();
  types.Register<LineRenderer>();
  types.Register<Animator>();
  types.Register<AudioSource>();
  types.Register<Rigidbody2D>();
  types.Register<BoxCollider2D>();
  types.Register<CircleCollider2D>();
}

}  // namespace gm
