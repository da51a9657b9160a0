#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_system.h"
#include "engine/physics/box2d_shapes.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/shape_pairs.h"
#include "engine/physics/trigger_contacts.h"
#include "engine/scene/world.h"

class b2Body;
class b2Fixture;
class b2World;

namespace gm {

class Collider2D;
class Rigidbody2D;

// Moves the world's bodies once per fixed step and finds the overlaps of triggers, layer by
// layer (ShapePairs). Box2D only gets the bodies that carry a solid shape, to push them apart;
// a body with triggers alone moves the way Box2D would move it, without Box2D's per-body cost.
//
// Before the step: bodies and shapes enabled since the last step are built, transforms moved
// by code (or whose parents moved) place their bodies there, edited collider fields reshape
// their shapes, and each body's velocity goes to Box2D. After the step: every shape is brought
// to where its body went (swept, continuous bodies along the way), the overlaps are checked,
// positions and velocities come back, and the trigger callbacks run: an overlap is heard in the
// step that made it. A collider that is hidden or destroyed ends its contacts at once; its
// partners hear the end.
class PhysicsSystem final : public EngineSystem, public WorldObserver {
 public:
  PhysicsSystem(World& world, PhysicsSettings settings);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  const PhysicsSettings& settings() const { return settings_; }

  // Components announce themselves when enabled; they are built at the next step.
  void Add(Rigidbody2D& body);
  void Add(Collider2D& collider);

  void BeforeFrame() override { stepSeconds_ = 0; }
  void AfterFixedUpdate(float dt) override;
  // Time spent stepping in the current frame (for frame-time logs).
  double stepSecondsThisFrame() const { return stepSeconds_; }
  void OnDeactivated(GameObject& object) override { Remove(object); }
  void OnDestroying(GameObject& object) override { Remove(object); }

 private:
  struct BodyRec {
    Rigidbody2D* rb = nullptr;  // null for a free slot
    bool built = false;         // false until the next step builds it
    b2Body* body = nullptr;     // Box2D's body, once a solid shape rides on it
    b2Vec2 at{0, 0};            // position of a body Box2D does not move
    b2Vec2 velocity{0, 0};
    float gravityScale = 1;
    std::uint64_t stamp = 0;  // the transform chain as last placed or written
    glm::mat2 linear{1.0f};   // world rotation and scale its shapes were built for
    b2Vec2 start{0, 0};       // Box2D position when the step began
    b2Vec2 pushed{0, 0};      // velocity handed to Box2D
    std::vector<std::uint32_t> colliders;
  };
  struct ColliderRec {
    Collider2D* collider = nullptr;  // null for a free or going slot
    std::int32_t body = -1;          // body slot, or -1 for a static shape
    b2Body* staticBody = nullptr;    // a static shape's own body
    b2Fixture* fixture = nullptr;    // a solid shape's Box2D fixture
    bool live = false;               // false while the shape touches nothing
    std::uint64_t stamp = 0;         // the transforms from its object up to its body's object
    bool placed = false;
    bool rehome = false;   // a body appeared above it
    bool reshape = false;  // its body turned or scaled
    // The fields its fixture was built from.
    Vec2 offset{0, 0};
    Vec2 extent{0, 0};
    bool trigger = true;
    std::string layer;
  };
  World& world_;
  PhysicsSettings settings_;
  std::unique_ptr<b2World> b2_;
  ShapePairs pairs_;
  TriggerContacts contacts_;
  std::vector<BodyRec> bodies_;
  std::vector<std::uint32_t> freeBodies_;
  std::vector<std::uint32_t> newBodies_;
  std::vector<ColliderRec> colliders_;
  std::vector<std::uint32_t> freeColliders_;
  std::vector<std::uint32_t> goneColliders_;
  std::vector<std::pair<int, std::uint32_t>> nestedWrites_;
  bool stepping_ = false;
  double stepSeconds_ = 0;
  void Remove(GameObject& object);
  void RemoveBody(std::uint32_t slot);
  void RemoveCollider(std::uint32_t slot);
  void Deliver();

  void Sync();
  // Asks for the memory of the body a few slots on, and of its object, before a loop over the
  // bodies reaches them.
  void AskAhead(std::size_t body) const;
  void CreateBody(std::uint32_t slot);
  void MarkForRehome(GameObject& object, std::uint32_t body);
  static b2Vec2 PositionOf(const BodyRec& b);
  void Place(BodyRec& b);
  void Integrate(float dt);
  b2Body& BodyForSolids(BodyRec& b);
  void Push(BodyRec& b);
  void Refresh(std::uint32_t slot);
  void Fit(std::uint32_t slot, bool rehome);
  void CreateFixture(std::uint32_t slot, const Box2DShape& shape, const LayerFilter& filter,
                     const Vec2& origin);
  void DropFixture(ColliderRec& r);
  // Takes the shape out of the pairs and out of Box2D; its contacts are the caller's to end.
  void Forget(std::uint32_t slot);
  std::int32_t FindBody(const GameObject& object) const;
  GameObject* HomeOf(const ColliderRec& r) const;

  void MoveShapes();
  void ReadBack();
  void Report(const GameObject& object, std::string_view problem);
};

}  // namespace gm
