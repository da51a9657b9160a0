#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/box2d_shapes.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/trigger_contacts.h"

namespace gm {

// Which shapes overlap, for every pair that involves a trigger. Box2D pairs any two shapes
// whose boxes overlap before it looks at their layers, so a dense shoal of fish that never
// touch one another would cost a pair per neighbour each step. Here each collision layer has a
// tree of its own, and a shape only ever looks in the trees of the layers it touches.
//
// As in Box2D, a pair is kept while the shapes' fattened boxes overlap, and its overlap is
// tested exactly each step; a shape's box covers its whole path over the step, and a swept
// shape that crossed another on the way without overlapping it at either end is heard to
// begin and then end. Shapes on one body, and two static shapes, never meet.
class ShapePairs {
 public:
  // Adds the collider slot's shape, or replaces it in place (its pairs carry on and are
  // checked again). `body` is the slot of its body, or -1 for a static shape; `at` is where
  // the body's origin stands (the static shape's own origin).
  void Set(std::uint32_t slot, const Box2DShape& shape, const LayerFilter& filter, bool trigger,
           std::int32_t body, const b2Vec2& at);
  // Its pairs go without a word: whoever takes a shape away ends its contacts.
  void Erase(std::uint32_t slot);
  // A body's shape over the step: its origin went from `from` to `to`; a swept shape is
  // checked along the way.
  void Move(std::uint32_t slot, const b2Vec2& from, const b2Vec2& to, bool swept);
  // Brings every pair up to where the shapes are now and queues the begins and ends. The ends
  // of crossings on the way come last.
  void Collide(TriggerContacts& out);

 private:
  static constexpr std::int32_t kNone = -1;

  struct Rec {
    bool used = false;
    Box2DShape shape;
    b2AABB local;  // the shape's box around its body's origin
    b2AABB fat;    // the box it was last filed under in its tree
    LayerFilter filter;
    bool trigger = false;
    bool swept = false;
    bool look = false;  // looks for new partners at the next Collide
    std::int32_t layer = kNone;
    std::int32_t proxy = kNone;
    std::int32_t body = kNone;
    b2Vec2 from{0, 0};
    b2Vec2 to{0, 0};
    std::vector<std::uint32_t> pairs;
  };
  struct Pair {
    std::uint32_t a = 0, b = 0;
    bool touching = false;
    bool used = false;
  };
  struct Crossing {
    std::uint32_t a, b;
  };

  std::array<b2DynamicTree, PhysicsSettings::kMaxLayers> trees_;
  std::vector<Rec> recs_;
  std::vector<Pair> pairs_;
  std::vector<std::uint32_t> freePairs_;
  std::vector<std::uint32_t> looking_;
  std::vector<Crossing> crossings_;
  // The query under way: who looks, and in which layer's tree.
  std::uint32_t seeker_ = 0;
  std::size_t queried_ = 0;

  friend class ::b2DynamicTree;
  bool QueryCallback(std::int32_t proxy);

  static b2AABB PathBox(const Rec& r);
  // Files the shape's path anew, with room to move before it must be filed again.
  void File(Rec& r);
  void Look(std::uint32_t slot);
  bool MayMeet(const Rec& a, const Rec& b) const;
  void Join(std::uint32_t a, std::uint32_t b);
  void Drop(std::uint32_t pair);
  bool Crossed(const Rec& mine, const Rec& theirs) const;
};

}  // namespace gm
