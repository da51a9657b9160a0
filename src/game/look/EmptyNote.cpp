#include "game/look/EmptyNote.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace gm {

void EmptyNote::Describe(TypeBuilder<EmptyNote>& t) {
  t.field("note", &EmptyNote::note).field("items", &EmptyNote::items);
}

void EmptyNote::LateUpdate() {
  if (!note) return;
  const bool empty = std::none_of(items.begin(), items.end(),
                                  [](const GameObject* o) { return o && o->activeSelf(); });
  if (note->activeSelf() != empty) note->SetActive(empty);
}

}  // namespace gm
