/*
 * Steps 2D physics for the world's registered bodies and colliders, once per fixed step. Sync
 * copies edits made to the components into slot-numbered records that refer to one another by
 * slot. Bodies that have had no solid shape are moved by Integrate, the rest by Box2D; the start
 * and end of that travel go to pairs_, which tests shapes and feeds contacts_. ReadBack then
 * writes positions and velocities to the components. Contact events wait until Deliver runs
 * outside the step, so callbacks meet finished transforms.
 */
#include "engine/physics/physics_system.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/prefetch.h"
#include "engine/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/free_slots.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/rigidbody2d.h"

namespace gm {

namespace {

// Box2D's usual counts; only solid shapes have contacts to solve.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// Shifting the running hash into the sum makes order count: the same links in another order give
// another stamp.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

// Changes whenever any transform from `from` up to (not including) `stop` is set, or the chain
// itself changes: versions only grow, and each link's identity is mixed in.
std::uint64_t ChainStamp(const GameObject* from, const GameObject* stop) {
  std::uint64_t h = 0x84222325CBF29CE4ull;
  for (const GameObject* o = from; o && o != stop; o = o->parent()) {
    h = Mix(h, reinterpret_cast<std::uintptr_t>(o));
    h = Mix(h, o->transform().version());
  }
  return h;
}

// Rotation and scale without the translation column, so a body that only moves compares equal and
// its shapes are not rebuilt.
glm::mat2 LinearPart(const Mat4& m) { return glm::mat2(Vec2(m[0]), Vec2(m[1])); }

bool Finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Box2D 2.4 gives a body with only triggers no mass, and gravity then does nothing to it.
void KeepMass(b2Body& body) {
  // Adding, removing or resizing a fixture makes Box2D recompute the mass, so this is called again
  // after each of those. Zero inertia is enough because the bodies have fixed rotation.
  if (body.GetType() != b2_dynamicBody || body.GetMass() > 0) return;
  b2MassData unit;
  unit.mass = 1;
  unit.center.SetZero();
  unit.I = 0;
  body.SetMassData(&unit);
}

int Depth(const GameObject& o) {
  int depth = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world, PhysicsSettings settings)
    : world_(world),
      settings_(std::move(settings)),
      b2_(std::make_unique<b2World>(ToBox2D(settings_.gravity()))) {
  world_.AddObserver(this);
}

// The world goes first (its objects end their contacts here); Box2D's world goes with us.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Add(Rigidbody2D& body) {
  if (body.slot_ >= 0) return;
  const std::uint32_t slot = TakeSlot(bodies_, freeBodies_);
  BodyRec& b = bodies_[slot];
  b.rb = &body;
  b.built = false;
  b.body = nullptr;
  b.colliders.clear();
  body.slot_ = static_cast<std::int32_t>(slot);
  // Building waits for the next Sync. A body removed before then leaves its slot number in this
  // list.
  newBodies_.push_back(slot);
}

void PhysicsSystem::Add(Collider2D& collider) {
  if (collider.slot_ >= 0) return;
  const std::uint32_t slot = TakeSlot(colliders_, freeColliders_);
  // A reused slot still holds the former collider's placement, so the whole record is reset.
  colliders_[slot] = ColliderRec{};
  colliders_[slot].collider = &collider;
  collider.slot_ = static_cast<std::int32_t>(slot);
  contacts_.Open(slot, collider.gameObject(), nullptr);
}

void PhysicsSystem::Remove(GameObject& object) {
  for (const auto& c : object.components()) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->slot_ >= 0) {
      // This also unregisters the colliders attached to the body; those on this same object then
      // have slot_ -1 and the loop passes over them.
      RemoveBody(static_cast<std::uint32_t>(rb->slot_));
    } else if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->slot_ >= 0) {
      RemoveCollider(static_cast<std::uint32_t>(col->slot_));
    }
  }
  Deliver();
}

void PhysicsSystem::RemoveBody(std::uint32_t slot) {
  BodyRec& b = bodies_[slot];
  // Its shapes go with it; their objects are going too (they sit at or below it).
  while (!b.colliders.empty()) RemoveCollider(b.colliders.back());
  // Fixtures must be gone by now: DestroyBody frees any that remain, and the collider records
  // would keep dangling pointers. The body is null if no solid shape ever needed one.
  if (b.body) b2_->DestroyBody(b.body);
  b.rb->slot_ = -1;
  b.rb = nullptr;
  b.built = false;
  b.body = nullptr;
  freeBodies_.push_back(slot);
}

void PhysicsSystem::RemoveCollider(std::uint32_t slot) {
  ColliderRec& r = colliders_[slot];
  Forget(slot);
  // Taking the slot off the body's list is also what lets the loop in RemoveBody end.
  if (r.body >= 0) std::erase(bodies_[static_cast<std::size_t>(r.body)].colliders, slot);
  contacts_.Close(slot);
  r.collider->slot_ = -1;
  r.collider = nullptr;
  r.body = -1;
  // Reused only once the ends queued above have run.
  goneColliders_.push_back(slot);
}

void PhysicsSystem::Deliver() {
  // A callback may destroy objects and so come back here through Remove; the nested call returns
  // at once. Removals during a step are covered by the Deliver that AfterFixedUpdate makes after
  // clearing stepping_.
  if (stepping_ || contacts_.delivering()) return;
  contacts_.Deliver();
  freeColliders_.insert(freeColliders_.end(), goneColliders_.begin(), goneColliders_.end());
  goneColliders_.clear();
}

void PhysicsSystem::AfterFixedUpdate(float dt) {
  const auto start = std::chrono::steady_clock::now();
  stepping_ = true;
  Sync();
  Integrate(dt);
  b2_->Step(dt, kVelocityIterations, kPositionIterations);
  MoveShapes();
  pairs_.Collide(contacts_);
  ReadBack();
  stepping_ = false;
  Deliver();
  stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- Before the step ----

void PhysicsSystem::Sync() {
  for (std::uint32_t slot : newBodies_) {
    // The list can be stale: a removed body has a null rb, and a slot freed and taken again before
    // this Sync is listed twice, the second time already built.
    if (bodies_[slot].rb && !bodies_[slot].built) CreateBody(slot);
  }
  newBodies_.clear();
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    AskAhead(i);
    BodyRec& b = bodies_[i];
    if (!b.built) continue;
    Place(b);
    Push(b);
    // Taken after Place, so a position set by game code counts as a jump and the swept test covers
    // only this step's own travel.
    b.start = PositionOf(b);
  }
  // Colliders come after bodies because Refresh acts on the rehome and reshape marks that
  // CreateBody and Place set.
  const std::size_t n = colliders_.size();
  for (std::uint32_t slot = 0; slot < n; ++slot) {
    if (slot + kPrefetchAhead < n) Prefetch(colliders_[slot + kPrefetchAhead].collider);
    if (slot + kPrefetchAhead / 2 < n) {
      if (const Collider2D* c = colliders_[slot + kPrefetchAhead / 2].collider)
        Prefetch(&c->gameObject());
    }
    if (colliders_[slot].collider) Refresh(slot);
  }
}

// Prefetches in two stages: the component at the full distance, then its object at half, since the
// object's address is read from the component, which should have arrived by then.
void PhysicsSystem::AskAhead(std::size_t body) const {
  if (body + kPrefetchAhead < bodies_.size()) Prefetch(bodies_[body + kPrefetchAhead].rb);
  if (body + kPrefetchAhead / 2 < bodies_.size()) {
    if (const Rigidbody2D* rb = bodies_[body + kPrefetchAhead / 2].rb) Prefetch(&rb->gameObject());
  }
}

void PhysicsSystem::CreateBody(std::uint32_t slot) {
  BodyRec& b = bodies_[slot];
  GameObject& o = b.rb->gameObject();
  const Mat4 m = o.transform().localToWorld();
  b.built = true;
  b.at = ToBox2D(Vec2(m[3]));
  b.velocity = b2Vec2(0, 0);
  b.gravityScale = b.rb->gravityScale;
  b.stamp = ChainStamp(&o, nullptr);
  b.linear = LinearPart(m);
  b.pushed = b2Vec2(0, 0);
  // Shapes at or below this object may already sit on a body higher up or be static; the new body
  // is nearer, so they must move to it.
  MarkForRehome(o, slot);
}

// Creates the Box2D body on first need, carrying over the record's position and velocity. From
// then on the body is kept until RemoveBody, even if its last solid shape goes.
b2Body& PhysicsSystem::BodyForSolids(BodyRec& b) {
  if (b.body) return *b.body;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = b.at;
  def.linearVelocity = b.velocity;
  def.gravityScale = b.gravityScale;
  def.fixedRotation = true;
  def.allowSleep = false;
  def.bullet = b.rb->continuous;
  b.body = b2_->CreateBody(&def);
  KeepMass(*b.body);
  return *b.body;
}

// Once a Box2D body exists it holds the position, and b.at is no longer updated.
b2Vec2 PhysicsSystem::PositionOf(const BodyRec& b) { return b.body ? b.body->GetPosition() : b.at; }

// What Box2D's solver does to a body that touches nothing solid: velocity first, then
// position, with its cap on the travel of a step.
void PhysicsSystem::Integrate(float dt) {
  const b2Vec2 gravity = ToBox2D(settings_.gravity());
  const TimeLanes& lanes = world_.engine().lanes();
  for (BodyRec& b : bodies_) {
    // Bodies with a Box2D body are moved by Step instead. A held lane gets neither gravity nor
    // travel.
    if (!b.built || b.body || lanes.held(b.rb->gameObject().lane())) continue;
    b2Vec2 v = b.velocity;
    v += dt * (b.gravityScale * gravity);
    const b2Vec2 travel = dt * v;
    // With a cap of 2, dt 0.02 and speed 150, travel would be 3, so speed is scaled by 2/3 to 100
    // and the step covers 2. The reduced speed is kept, and ReadBack passes it to the component.
    if (b2Dot(travel, travel) > b2_maxTranslationSquared) v *= b2_maxTranslation / travel.Length();
    b.velocity = v;
    b.at += dt * v;
  }
}

void PhysicsSystem::MarkForRehome(GameObject& object, std::uint32_t body) {
  for (const auto& c : object.components()) {
    auto* col = dynamic_cast<Collider2D*>(c.get());
    if (!col || col->slot_ < 0) continue;
    ColliderRec& r = colliders_[static_cast<std::size_t>(col->slot_)];
    if (r.placed && r.body != static_cast<std::int32_t>(body)) r.rehome = true;
  }
  for (GameObject* child : object.children()) {
    // A child with its own registered body keeps its whole subtree, so the walk stops there.
    const Rigidbody2D* own = child->GetComponent<Rigidbody2D>();
    if (!own || own->slot_ < 0) MarkForRehome(*child, body);
  }
}

void PhysicsSystem::Place(BodyRec& b) {
  GameObject& o = b.rb->gameObject();
  const std::uint64_t stamp = ChainStamp(&o, nullptr);
  // ReadBack retakes the stamp after its own writes, so a difference means something else set a
  // transform or changed the chain.
  if (stamp == b.stamp) return;
  b.stamp = stamp;
  const Mat4 m = o.transform().localToWorld();
  const b2Vec2 p = ToBox2D(Vec2(m[3]));
  if (!Finite(p)) {
    Report(o, "the position is not finite; the body stays where it was");
  } else if (!(p == PositionOf(b))) {
    if (b.body) {
      b.body->SetTransform(p, 0.0f);
    } else {
      b.at = p;
    }
  }
  const glm::mat2 linear = LinearPart(m);
  // Refresh does not compare stamps for a collider on the body's own object, so a turn or rescale
  // reaches it through this mark.
  if (linear != b.linear) {
    b.linear = linear;
    for (std::uint32_t c : b.colliders) colliders_[c].reshape = true;
  }
}

void PhysicsSystem::Push(BodyRec& b) {
  Rigidbody2D& rb = *b.rb;
  b2Vec2 v = ToBox2D(rb.velocity);
  if (!Finite(v) || !std::isfinite(rb.gravityScale)) {
    Report(rb.gameObject(), "velocity and gravityScale must be finite; the body is stopped");
    // The component itself is zeroed, so the same bad value is not reported again next step.
    rb.velocity = Vec2(0, 0);
    rb.gravityScale = 0;
    v = b2Vec2(0, 0);
  }
  b.pushed = v;
  b.velocity = v;
  b.gravityScale = rb.gravityScale;
  if (!b.body) return;
  // A body whose lane is held stays where it is, keeping its velocity for later.
  const bool held = world_.engine().lanes().held(rb.gameObject().lane());
  // ReadBack writes velocity only where it differs from pushed. A held body is given zero and, if
  // nothing pushes it, still has zero afterwards, so the component keeps its own velocity for the
  // release.
  b.pushed = held ? b2Vec2(0, 0) : v;
  b.body->SetLinearVelocity(b.pushed);
  b.body->SetGravityScale(held ? 0.0f : rb.gravityScale);
  if (b.body->IsBullet() != rb.continuous) b.body->SetBullet(rb.continuous);
}

void PhysicsSystem::Refresh(std::uint32_t slot) {
  ColliderRec& r = colliders_[slot];
  const Collider2D& c = *r.collider;
  if (!r.placed || r.rehome) {
    Fit(slot, true);
    return;
  }
  const bool edited = c.offset != r.offset || c.extent() != r.extent || c.isTrigger != r.trigger ||
                      c.layer != r.layer;
  const GameObject& o = c.gameObject();
  const GameObject* home = HomeOf(r);
  // The stamp stops short of the home object, so the body's own movement does not count. For a
  // static shape home is null and the chain runs to the root.
  if (home != &o && ChainStamp(&o, home) != r.stamp) {
    // Moved or re-parented below its body (or anywhere above a static shape).
    Fit(slot, FindBody(o) != r.body);
  } else if (edited || r.reshape) {
    Fit(slot, false);
  }
}

void PhysicsSystem::Fit(std::uint32_t slot, bool rehome) {
  ColliderRec& r = colliders_[slot];
  const Collider2D& c = *r.collider;
  GameObject& o = c.gameObject();
  if (rehome) {
    // On another body it is another fixture: its contacts end, and begin again next step.
    if (r.placed) {
      // Contacts end while the record still names the old body; only then is the new one looked
      // up.
      contacts_.EndAll(slot);
      Forget(slot);
      if (r.body >= 0) std::erase(bodies_[static_cast<std::size_t>(r.body)].colliders, slot);
    }
    r.body = FindBody(o);
    if (r.body >= 0) bodies_[static_cast<std::size_t>(r.body)].colliders.push_back(slot);
    contacts_.Open(slot, o, HomeOf(r));
  }
  const GameObject* home = HomeOf(r);
  // Recorded before the checks below, so a refused shape is not retried and reported every step,
  // only after another edit or move.
  r.placed = true;
  r.rehome = false;
  r.reshape = false;
  r.offset = c.offset;
  r.extent = c.extent();
  r.trigger = c.isTrigger;
  r.layer = c.layer;
  r.stamp = home == &o ? 0 : ChainStamp(&o, home);

  const std::optional<LayerFilter> filter = settings_.Filter(c.layer);
  std::string_view problem = c.fieldProblem();
  std::string unknownLayer;
  if (problem.empty() && !filter) {
    unknownLayer = fmt::format("unknown collision layer \"{}\"", c.layer);
    problem = unknownLayer;
  }
  if (!problem.empty()) Report(o, fmt::format("{}; the shape touches nothing", problem));

  const WorldShape ws = c.worldShape();
  // Shapes are stored relative to this origin. A shape centred at (4, 2) on a body at (3, 2) gets
  // the local centre (1, 0) before unit conversion; a static shape is its own origin, so its
  // centre is (0, 0).
  const Vec2 origin = r.body >= 0 ? FromBox2D(PositionOf(bodies_[static_cast<std::size_t>(r.body)]))
                                  : Vec2(ws.center);
  Box2DShape shape;
  if (!problem.empty() || !MakeBox2DShape(ws, origin, !c.isTrigger, shape)) {
    // The collider stays on its body's list though it now touches nothing, so a later edit can
    // bring it back.
    if (r.live) {
      contacts_.EndAll(slot);
      Forget(slot);
    }
    return;
  }
  // Reshaped in place, its contacts carry on and are tested again in the step.
  const b2Vec2 at = ToBox2D(origin);
  pairs_.Set(slot, shape, *filter, c.isTrigger, r.body, at);
  r.live = true;
  // Box2D only pushes solid shapes apart; a trigger has no fixture there.
  if (c.isTrigger) {
    DropFixture(r);
    return;
  }
  if (!r.fixture) {
    CreateFixture(slot, shape, *filter, origin);
    return;
  }
  b2Fixture& f = *r.fixture;
  AssignShape(*f.GetShape(), shape);
  // SetFilterData makes Box2D filter the fixture's contacts anew, so it is called only when the
  // bits differ.
  if (f.GetFilterData().categoryBits != filter->category ||
      f.GetFilterData().maskBits != filter->mask) {
    b2Filter bits;
    bits.categoryBits = filter->category;
    bits.maskBits = filter->mask;
    f.SetFilterData(bits);
  }
  b2Body& body = *f.GetBody();
  // Needed even where the position is unchanged: SetTransform refreshes the broad-phase boxes,
  // which still fit the old shape.
  body.SetTransform(r.staticBody ? ToBox2D(origin) : body.GetPosition(), 0.0f);
  body.ResetMassData();
  KeepMass(body);
}

void PhysicsSystem::CreateFixture(std::uint32_t slot, const Box2DShape& shape,
                                  const LayerFilter& filter, const Vec2& origin) {
  ColliderRec& r = colliders_[slot];
  b2Body* body = nullptr;
  if (r.body >= 0) {
    body = &BodyForSolids(bodies_[static_cast<std::size_t>(r.body)]);
  } else {
    // Each static solid gets a Box2D body to itself, so DropFixture can destroy the body and the
    // fixture with it.
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToBox2D(origin);
    body = r.staticBody = b2_->CreateBody(&def);
  }
  b2FixtureDef def;
  def.shape = &shape.shape();
  // Density 1 makes mass equal to area in Box2D units: a 2 by 3 box weighs 6.
  def.density = 1.0f;
  def.filter.categoryBits = filter.category;
  def.filter.maskBits = filter.mask;
  r.fixture = body->CreateFixture(&def);
  KeepMass(*body);
}

void PhysicsSystem::DropFixture(ColliderRec& r) {
  if (r.staticBody) {
    b2_->DestroyBody(r.staticBody);
  } else if (r.fixture) {
    b2Body& body = *r.fixture->GetBody();
    body.DestroyFixture(r.fixture);
    KeepMass(body);
  }
  r.staticBody = nullptr;
  r.fixture = nullptr;
}

// Takes the shape out of Box2D and the pair tests but ends no contacts; callers do that through
// EndAll or Close.
void PhysicsSystem::Forget(std::uint32_t slot) {
  ColliderRec& r = colliders_[slot];
  DropFixture(r);
  if (r.live) pairs_.Erase(slot);
  r.live = false;
}

// The object itself is searched first, then its ancestors. Dying or unregistered bodies are passed
// over, and -1 makes the shape static.
std::int32_t PhysicsSystem::FindBody(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      const auto* rb = dynamic_cast<const Rigidbody2D*>(c.get());
      if (rb && rb->alive() && rb->slot_ >= 0) return rb->slot_;
    }
  }
  return -1;
}

GameObject* PhysicsSystem::HomeOf(const ColliderRec& r) const {
  return r.body >= 0 ? &bodies_[static_cast<std::size_t>(r.body)].rb->gameObject() : nullptr;
}

// ---- After the step ----

void PhysicsSystem::MoveShapes() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (i + kPrefetchAhead < bodies_.size()) Prefetch(bodies_[i + kPrefetchAhead].colliders.data());
    const BodyRec& b = bodies_[i];
    if (!b.built) continue;
    const b2Vec2 end = PositionOf(b);
    for (std::uint32_t c : b.colliders) {
      if (colliders_[c].live) pairs_.Move(c, b.start, end, b.rb->continuous);
    }
  }
}

void PhysicsSystem::ReadBack() {
  // A body below another body's object is written after it, so that moving the parent does
  // not drag it off its own place.
  for (std::uint32_t slot = 0; slot < bodies_.size(); ++slot) {
    AskAhead(slot);
    BodyRec& b = bodies_[slot];
    if (!b.built) continue;
    const b2Vec2 v = b.body ? b.body->GetLinearVelocity() : b.velocity;
    if (!(v == b.pushed)) b.rb->velocity = FromBox2D(v);
    const b2Vec2 end = PositionOf(b);
    if (end == b.start) continue;
    Transform& t = b.rb->transform();
    if (!t.parent()) {
      const Vec2 p = FromBox2D(end);
      // Physics is flat, so z keeps the value the object had.
      t.SetLocalPosition(Vec3(p, t.localPosition().z));
    } else {
      nestedWrites_.push_back({Depth(b.rb->gameObject()), slot});
    }
  }
  // Sorts by depth, then slot: a body at depth 1 is written before one at depth 2, whose world
  // position is then set against the parent's new place.
  std::sort(nestedWrites_.begin(), nestedWrites_.end());
  for (const auto& [depth, slot] : nestedWrites_) {
    BodyRec& b = bodies_[slot];
    Transform& t = b.rb->transform();
    t.SetPosition(Vec3(FromBox2D(PositionOf(b)), t.position().z));
  }
  nestedWrites_.clear();
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    AskAhead(i);
    BodyRec& b = bodies_[i];
    // A separate last pass, because writing a parent also changes the stamps of the bodies below
    // it. Taken earlier, these would make the next Place see physics' own writes as edits.
    if (b.built) b.stamp = ChainStamp(&b.rb->gameObject(), nullptr);
  }
}

void PhysicsSystem::Report(const GameObject& object, std::string_view problem) {
  world_.engine().log().Line(fmt::format("physics: {}: {}", world_.PathOf(object), problem));
}

}  // namespace gm
