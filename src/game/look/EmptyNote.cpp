/*
 * Shows either the note or the hint, depending on whether at least one item is active.
 */
#include "game/look/EmptyNote.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace gm {

void EmptyNote::Describe(TypeBuilder<EmptyNote>& t) {
  t.field("note", &EmptyNote::note)
      .field("hint", &EmptyNote::hint)
      .field("items", &EmptyNote::items);
}

void EmptyNote::Refresh() {
  // Null entries count as not showing, so a list that is empty or all null brings up the note.
  const bool empty = std::none_of(items.begin(), items.end(),
                                  [](const GameObject* o) { return o && o->activeSelf(); });
  if (note && note->activeSelf() != empty) note->SetActive(empty);
  if (hint && hint->activeSelf() == empty) hint->SetActive(!empty);
}

}  // namespace gm
