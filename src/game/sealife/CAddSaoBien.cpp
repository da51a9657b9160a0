/*
 * Spawns starfish on a timer. Start refuses bad settings with a DataError that names the scene,
 * object and field, then starts DoAddSaoBien, which loops without end and calls addSaoBien after
 * each wait.
 */
#include "game/sealife/CAddSaoBien.h"

#include <fmt/format.h>

#include "engine/data/data_error.h"
#include "engine/engine.h"

namespace gm {

namespace {
constexpr float kSeaLifeZ = -1.0f;
}  // namespace

void CAddSaoBien::Describe(TypeBuilder<CAddSaoBien>& t) {
  using A = CAddSaoBien;
  t.field("saoBienPrefab", &A::saoBienPrefab)
      .field("timeAddSaoBien", &A::timeAddSaoBien)
      .field("minX", &A::minX)
      .field("maxX", &A::maxX)
      .field("minY", &A::minY)
      .field("maxY", &A::maxY)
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
  // Written as a negated test so that NaN is refused along with zero and negative numbers.
  if (!(timeAddSaoBien > 0)) {
    throw DataError(fmt::format("{}.timeAddSaoBien: needs a number of seconds above 0, got {}",
                                where(), timeAddSaoBien));
  }
  StartRoutine("DoAddSaoBien", DoAddSaoBien());
}

void CAddSaoBien::addSaoBien() {
  // The method is also registered by name, so it checks the template itself and does not rely on
  // Start.
  if (!saoBienPrefab) return;
  Random& random = engine().random();
  const Vec3 at(random.Range(minX, maxX), random.Range(minY, maxY), kSeaLifeZ);
  engine().Instantiate(*saoBienPrefab.tmpl, at);
}

Routine CAddSaoBien::DoAddSaoBien() {
  for (;;) {
    // The interval is read anew on each round, so a changed value applies from the next wait. With
    // 4 s, starfish come at about 4, 8 and 12 s.
    co_await WaitSeconds{timeAddSaoBien};
    addSaoBien();
  }
}

}  // namespace gm
