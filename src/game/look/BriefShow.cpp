/*
 * Adds up unscaled frame time since the object was enabled and deactivates the object once
 * `seconds` is reached.
 */
#include "game/look/BriefShow.h"

#include "engine/engine.h"

namespace gm {

void BriefShow::Describe(TypeBuilder<BriefShow>& t) { t.field("seconds", &BriefShow::seconds); }

void BriefShow::Update() {
  age_ += engine().time().unscaledDeltaTime;
  if (age_ >= seconds) gameObject().SetActive(false);
}

}  // namespace gm
