/*
 * Feeds starfish into the sea from a repeating routine. Start checks the settings, Begin stores
 * the worth and starts the routine, and the routine calls addSaoBien after each wait. Nothing
 * comes in until Begin is called with a high enough level.
 */
#include "game/sealife/CAddSaoBien.h"

#include <fmt/format.h>

#include "engine/data/data_error.h"
#include "engine/engine.h"
#include "game/core/SeaTime.h"
#include "game/sealife/CSaoBien.h"

namespace gm {

namespace {
constexpr float kSeaLifeZ = -1.0f;
}  // namespace

void CAddSaoBien::Describe(TypeBuilder<CAddSaoBien>& t) {
  t.lane(kSeaTime);
  using A = CAddSaoBien;
  t.field("saoBienPrefab", &A::saoBienPrefab)
      .field("timeAddSaoBien", &A::timeAddSaoBien)
      .field("minX", &A::minX)
      .field("maxX", &A::maxX)
      .field("minY", &A::minY)
      .field("maxY", &A::maxY)
      .field("firstLevel", &A::firstLevel)
      .field("score", &A::score)
      .method("Begin", &A::Begin)
      .method("addSaoBien", &A::addSaoBien)
      .method("DoAddSaoBien", &A::DoAddSaoBien);
}

void CAddSaoBien::Start() {
  // A missing template or an interval of zero would fail quietly or flood the sea.
  const auto where = [this] {
    return fmt::format("scene \"{}\", object \"{}\", {}", engine().sceneName(),
                       engine().world().PathOf(gameObject()), kTypeName);
  };
  if (!saoBienPrefab) throw DataError(fmt::format("{}.saoBienPrefab: no template", where()));
  // Written as a negated comparison so that a NaN interval is refused along with zero and negative
  // ones.
  if (!(timeAddSaoBien > 0)) {
    throw DataError(fmt::format("{}.timeAddSaoBien: needs a number of seconds above 0, got {}",
                                where(), timeAddSaoBien));
  }
}

void CAddSaoBien::Begin(int level, std::int32_t worth) {
  // A repeated call while the routine runs changes nothing, not even the worth, and a second
  // routine never doubles the rate.
  if (level < firstLevel || IsRoutineRunning("DoAddSaoBien")) return;
  score = worth;
  StartRoutine("DoAddSaoBien", DoAddSaoBien());
}

void CAddSaoBien::addSaoBien() {
  if (!saoBienPrefab) return;
  Random& random = engine().random();
  const Vec3 at(random.Range(minX, maxX), random.Range(minY, maxY), kSeaLifeZ);
  GameObject& star = engine().Instantiate(*saoBienPrefab.tmpl, at);
  // The worth is set on the new starfish itself, so the template keeps its own value for a score
  // of 0.
  if (auto* script = star.GetComponent<CSaoBien>(); script && score > 0) script->score = score;
}

Routine CAddSaoBien::DoAddSaoBien() {
  for (;;) {
    // Waiting comes before spawning: with an interval of 4, starfish arrive 4, 8 and 12 seconds
    // after Begin.
    co_await WaitSeconds{timeAddSaoBien};
    addSaoBien();
  }
}

}  // namespace gm
