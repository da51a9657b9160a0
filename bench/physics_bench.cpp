/*
 * Times one physics step of the same generated sea twice: through the engine's components and
 * physics system, and through Box2D directly, so that the difference shows what the engine adds.
 * Both benchmarks take their bodies from Sea, turn them round with Steer before each step, and run
 * 50 untimed steps first. The shared seed, step length and game settings keep the pairs
 * comparable; a change to one side's bodies or stepping needs the same change on the other.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/rigidbody2d.h"

namespace gm {
namespace {

namespace fs = std::filesystem;

// One sea: fish swimming to and fro in a band, two hooks going up and down through it at up to
// 300 units/s, and pickups resting in it. The band grows with the count, so density stays that
// of the game's busiest depth.
struct Thing {
  // Serves as the object's name and as the collision layer whose filter is looked up in the
  // settings.
  const char* layer;
  Vec2 position;
  Vec2 velocity;
  Vec2 box;  // zero for a circle
  float radius;
  bool continuous;
};

constexpr float kHalfWidth = 9;
constexpr float kTop = -20;
constexpr int kHooks = 2;
constexpr int kPickups = 8;

// Depth grows in proportion to the count: 500 bodies reach from -20 down to -60, 1,000 down to
// -100, 125 only to -30.
float BandBottom(int count) { return kTop - 40.0f * static_cast<float>(count) / 500.0f; }

// The fixed seed gives the same sea on each call with the same count, which both benchmarks rely
// on.
std::vector<Thing> Sea(int count) {
  std::mt19937 rng(7);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  const float bottom = BandBottom(count);
  std::vector<Thing> sea;
  for (int i = 0; i < kHooks; ++i) {
    sea.push_back(
        {"Hook", {-3.0f + 6.0f * i, kTop}, {0, i == 0 ? -300.0f : -120.0f}, {0, 0}, 0.3f, true});
  }
  for (int i = 0; i < kPickups; ++i) {
    sea.push_back({"Pickup",
                   {uniform(-kHalfWidth, kHalfWidth), uniform(bottom, kTop)},
                   {0, 0},
                   {0, 0},
                   0.5f,
                   false});
  }
  // The count includes the hooks and pickups, so 500 bodies means 490 fish. A count below 10 would
  // still give the 10 made above.
  while (static_cast<int>(sea.size()) < count) {
    const float w = uniform(0.8f, 2.0f);
    const float speed = uniform(1, 4) * (uniform(0, 1) < 0.5f ? -1.0f : 1.0f);
    sea.push_back({"Fish",
                   {uniform(-kHalfWidth, kHalfWidth), uniform(bottom, kTop)},
                   {speed, 0},
                   {w, w * 0.5f},
                   0,
                   false});
  }
  return sea;
}

// What the game's fish and hook scripts do each step: turn round at the band's edges.
Vec2 Steer(const Vec2& p, Vec2 v, float bottom) {
  // The velocity's sign is tested too, so a body still outside but already heading back is left
  // alone. At x = 9.05 a velocity of 2 becomes -2; if the next step finds it at 9.01, it stays -2
  // instead of flipping outward again.
  if ((p.x > kHalfWidth && v.x > 0) || (p.x < -kHalfWidth && v.x < 0)) v.x = -v.x;
  if ((p.y < bottom && v.y < 0) || (p.y > kTop && v.y > 0)) v.y = -v.y;
  return v;
}

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "gm-physics-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path kGameData = fs::path(GM_SOURCE_DIR) / "data";

void BM_PhysicsEngineStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // Declared before the engine, so it is destroyed after it: the store file's folder must outlast
  // the engine.
  BenchFolder folder;
  EngineConfig config;
  config.dataDir = kGameData;
  config.storeFile = folder.path() / "save.db";
  Engine engine(config);
  engine.log().SetEcho(false);
  World& world = engine.world();
  std::vector<Rigidbody2D*> bodies;
  for (const Thing& t : Sea(count)) {
    GameObject& o = world.CreateObject(t.layer);
    o.transform().SetPosition(Vec3(t.position, -1));
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.velocity = t.velocity;
    rb.gravityScale = 0;
    rb.continuous = t.continuous;
    Collider2D* c = nullptr;
    if (t.box == Vec2(0, 0)) {
      auto& circle = o.AddComponent<CircleCollider2D>();
      circle.radius = t.radius;
      c = &circle;
    } else {
      auto& box = o.AddComponent<BoxCollider2D>();
      box.size = t.box;
      c = &box;
    }
    c->layer = t.layer;
    bodies.push_back(&rb);
  }
  PhysicsSystem& physics = engine.physics();
  const float bottom = BandBottom(count);
  // Calls the physics system directly rather than running a whole frame, so scripts and the rest
  // of the engine's frame are not timed.
  auto step = [&] {
    for (Rigidbody2D* rb : bodies) {
      rb->velocity = Steer(Vec2(rb->transform().localPosition()), rb->velocity, bottom);
    }
    physics.AfterFixedUpdate(0.02f);
  };
  for (int i = 0; i < 50; ++i) step();  // built, and the sea stirred
  for (auto _ : state) step();
  // A single logged line marks the run as failed, so that no figure is reported for a sea that was
  // not set up properly.
  if (!engine.log().TakeLines().empty()) state.SkipWithError("the physics reported a problem");
  state.counters["bodies"] = count;
}

// Box2D alone with the same bodies: the same scale, filters, shapes and flags, and a listener
// that keeps what it hears.
class KeepContacts : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override { heard.push_back(c); }
  void EndContact(b2Contact* c) override { heard.push_back(c); }
  std::vector<b2Contact*> heard;
};

void BM_PhysicsBareBox2DStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const PhysicsSettings settings = PhysicsSettings::Load(kGameData);
  b2World world(ToBox2D(settings.gravity()));
  KeepContacts listener;
  // Room for 1,024 events up front, and clear() keeps the capacity, so the vector seldom has to
  // allocate during timed steps.
  listener.heard.reserve(1024);
  world.SetContactListener(&listener);
  std::vector<b2Body*> bodies;
  for (const Thing& t : Sea(count)) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToBox2D(t.position);
    def.linearVelocity = ToBox2D(t.velocity);
    def.gravityScale = 0;
    def.fixedRotation = true;
    // Without this the resting pickups could fall asleep and drop out of the step's cost.
    def.allowSleep = false;
    def.bullet = t.continuous;
    b2Body* body = world.CreateBody(&def);
    // Both shapes are declared outside the branches because the fixture definition holds a pointer
    // to one of them until CreateFixture copies it.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixture;
    if (t.box == Vec2(0, 0)) {
      circle.m_radius = t.radius / kWorldUnitsPerBox2D;
      fixture.shape = &circle;
    } else {
      const b2Vec2 half = ToBox2D(t.box * 0.5f);
      box.SetAsBox(half.x, half.y);
      // Removes the thin skin Box2D puts round polygons, so that overlap is judged by the box
      // itself.
      box.m_radius = 0;
      fixture.shape = &box;
    }
    // Sensors report contacts without pushing, so fish and hooks pass through each other and keep
    // their velocities.
    fixture.isSensor = true;
    fixture.density = 0;
    const LayerFilter filter = *settings.Filter(t.layer);
    fixture.filter.categoryBits = filter.category;
    fixture.filter.maskBits = filter.mask;
    body->CreateFixture(&fixture);
    bodies.push_back(body);
  }
  const float bottom = BandBottom(count);
  auto step = [&] {
    for (b2Body* b : bodies) {
      const Vec2 v = FromBox2D(b->GetLinearVelocity());
      const Vec2 steered = Steer(FromBox2D(b->GetPosition()), v, bottom);
      // Steer returns v unchanged unless a body turns, so the exact comparison holds and only
      // turning bodies are written.
      if (steered != v) b->SetLinearVelocity(ToBox2D(steered));
    }
    // Cleared before stepping, so the list holds one step's events and does not grow with the
    // number of iterations.
    listener.heard.clear();
    world.Step(0.02f, 8, 3);
  };
  for (int i = 0; i < 50; ++i) step();
  for (auto _ : state) step();
  state.counters["bodies"] = count;
}

BENCHMARK(BM_PhysicsEngineStep)
    ->Arg(500)
    ->Arg(125)
    ->Arg(250)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
// The same counts as for the engine, so that each figure has its counterpart.
BENCHMARK(BM_PhysicsBareBox2DStep)
    ->Arg(500)
    ->Arg(125)
    ->Arg(250)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gm
