/*
 * Compares the stored level with kLevelCount on each enable and switches the two lists oppositely,
 * skipping null entries.
 */
#include "game/look/LastLevelWords.h"

#include "engine/engine.h"
#include "game/levels/LevelCount.h"

namespace gm {

void LastLevelWords::OnEnable() {
  const bool isLast = ReadLevelNow(engine().store()) >= kLevelCount;
  for (GameObject* o : usual) {
    if (o) o->SetActive(!isLast);
  }
  for (GameObject* o : last) {
    if (o) o->SetActive(isLast);
  }
}

}  // namespace gm
