/*
 * Adds the thirteen sea-life component types to the registry passed in, with one Register call per
 * type and no state kept here.
 */
#include "game/sealife/register_sealife_types.h"

#include "engine/scene/type_builder.h"
#include "game/sealife/BomScript.h"
#include "game/sealife/BurstEffect.h"
#include "game/sealife/CAddSaoBien.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/CItemSpeed.h"
#include "game/sealife/CNgocNew.h"
#include "game/sealife/CNgocScript.h"
#include "game/sealife/CSaoBien.h"
#include "game/sealife/CTraiScript.h"
#include "game/sealife/ClockScript.h"
#include "game/sealife/ItemGiamVanToc.h"
#include "game/sealife/SpeedChargeGlow.h"
#include "game/sealife/VitTroiScript.h"

namespace gm {

// A new component needs both its include above, since Register works on the complete class, and
// its own line here. The name and the field list stay with the class, as kTypeName and Describe in
// VitTroiScript show.
void RegisterSealifeTypes(TypeRegistry& types) {
  types.Register<CFishScript>();
  types.Register<VitTroiScript>();
  types.Register<ClockScript>();
  types.Register<CItemSpeed>();
  types.Register<ItemGiamVanToc>();
  types.Register<BomScript>();
  types.Register<CTraiScript>();
  types.Register<CNgocScript>();
  types.Register<CNgocNew>();
  types.Register<CSaoBien>();
  types.Register<CAddSaoBien>();
  types.Register<BurstEffect>();
  types.Register<SpeedChargeGlow>();
}

}  // namespace gm
