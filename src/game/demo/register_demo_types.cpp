/*
 * Passes the demo's four component classes to the type registry as template arguments, so no
 * component object is needed here.
 */
#include "game/demo/register_demo_types.h"

#include "engine/scene/type_builder.h"
#include "game/demo/DemoCat.h"
#include "game/demo/DemoFillBar.h"
#include "game/demo/DemoFish.h"
#include "game/demo/DemoHook.h"

namespace gm {

void RegisterDemoTypes(TypeRegistry& types) {
  types.Register<DemoFish>();
  types.Register<DemoHook>();
  types.Register<DemoCat>();
  types.Register<DemoFillBar>();
}

}  // namespace gm
