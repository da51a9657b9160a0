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
// touch one another would cost a pair per neighbour each step. Here each collision layer is
// filed on its own, and a shape only ever looks among the layers it touches.
//
// A layer is filed in a tree, or kept as a plain list that whoever looks into it reads through:
// a large shoal that moves all the time and is looked into by a hook or two costs far less
// re-filed in a list than in a tree. Each layer takes whichever its own recent steps say is
// cheaper.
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

  // What every step reads comes first, within one cache line; the shape itself after.
  struct Rec {
    b2AABB local;  // the shape's box around its body's origin
    b2AABB fat;    // the box it was last filed under in its layer
    b2Vec2 from{0, 0};
    b2Vec2 to{0, 0};
    std::int32_t layer = kNone;
    std::int32_t proxy = kNone;  // its node in the layer's tree, or its place in the list
    std::int32_t body = kNone;
    LayerFilter filter;
    bool used = false;
    bool trigger = false;
    bool swept = false;
    bool look = false;  // looks for new partners at the next Collide
    Box2DShape shape;
    std::vector<std::uint32_t> pairs;
  };
  struct Pair {
    std::uint32_t a = 0, b = 0;
    // Where the pair stands in a's and in b's list, so that it leaves both at once: a hook in
    // a dense shoal has hundreds.
    std::uint32_t atA = 0, atB = 0;
    bool touching = false;
    bool used = false;
  };
  struct Crossing {
    std::uint32_t a, b;
  };
  struct Layer {
    bool listed = false;
    std::vector<std::uint32_t> shapes;  // listed: its shapes, each at its Rec::proxy
    std::size_t count = 0;
    // Over the steps since the last choice: shapes filed again, and looks into the layer.
    std::uint64_t filed = 0;
    std::uint64_t looks = 0;
  };
  // Steps between two choices of how each layer is filed.
  static constexpr std::uint32_t kChoiceSteps = 64;
  // Filing a shape again in a tree costs about as much as reading this many boxes of a list.
  static constexpr std::uint64_t kTreeFilingCost = 256;

  std::array<b2DynamicTree, PhysicsSettings::kMaxLayers> trees_;
  std::array<Layer, PhysicsSettings::kMaxLayers> layers_;
  std::uint32_t steps_ = 0;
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
  void Met(std::uint32_t other);

  // The box a shape is filed under in its layer.
  b2AABB FiledBox(const Rec& r) const;
  void Enter(std::uint32_t slot);
  void Leave(std::uint32_t slot);
  // Every kChoiceSteps steps: a tree or a list for each layer, whichever cost less.
  void ChooseFiling();
  void Refile(std::size_t layer, bool listed);

  static b2AABB PathBox(const Rec& r);
  // Files the shape's path anew, with room to move before it must be filed again.
  void File(Rec& r);
  void Look(std::uint32_t slot);
  bool MayMeet(const Rec& a, const Rec& b) const;
  void Join(std::uint32_t a, std::uint32_t b);
  void Drop(std::uint32_t pair);
  // Takes the pair out of the shape's list, the list's last pair taking its place.
  void Unlist(std::uint32_t slot, std::uint32_t at);
  bool Crossed(const Rec& mine, const Rec& theirs) const;
};

}  // namespace gm
