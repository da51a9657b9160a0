/*
 * Exposes the boat's ableMove flag by name.
 */
#include "game/rig/ThuyenScript.h"

namespace gm {

void ThuyenScript::Describe(TypeBuilder<ThuyenScript>& t) {
  t.field("ableMove", &ThuyenScript::ableMove);
}

}  // namespace gm
