/*
 * Registers the look components with the type registry it is given, one call for each type.
 * Register takes the type as a template argument, which is why each component's own header is
 * included above.
 */
#include "game/look/register_look_types.h"

#include "engine/scene/type_builder.h"
#include "game/look/BasketHop.h"
#include "game/look/BoatRide.h"
#include "game/look/BriefShow.h"
#include "game/look/BubbleField.h"
#include "game/look/Celebration.h"
#include "game/look/CoinFlights.h"
#include "game/look/CountUp.h"
#include "game/look/EmptyNote.h"
#include "game/look/FishLook.h"
#include "game/look/LastLevelWords.h"
#include "game/look/LateCatchText.h"
#include "game/look/LevelGoalText.h"
#include "game/look/LightRays.h"
#include "game/look/ResultTitle.h"
#include "game/look/ScoreFloat.h"
#include "game/look/SeaSwell.h"
#include "game/look/SplashBurst.h"
#include "game/look/SplashWatch.h"
#include "game/look/TintedLabels.h"
#include "game/look/TipLook.h"

namespace gm {

// A new look component needs both its include and its line here to be registered by this function.
// The shown components each bring a kTypeName and a static Describe that lists their fields.
void RegisterLookTypes(TypeRegistry& types) {
  types.Register<SeaSwell>();
  types.Register<LastLevelWords>();
  types.Register<BriefShow>();
  types.Register<LateCatchText>();
  types.Register<BoatRide>();
  types.Register<LightRays>();
  types.Register<BubbleField>();
  types.Register<SplashBurst>();
  types.Register<SplashWatch>();
  types.Register<FishLook>();
  types.Register<ScoreFloat>();
  types.Register<CountUp>();
  types.Register<CoinFlights>();
  types.Register<BasketHop>();
  types.Register<ResultTitle>();
  types.Register<Celebration>();
  types.Register<TintedLabels>();
  types.Register<EmptyNote>();
  types.Register<LevelGoalText>();
  types.Register<TipLook>();
}

}  // namespace gm
