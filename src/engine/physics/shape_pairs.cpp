/*
 * Keeps a filed box for each shape in its collision layer and turns box overlaps into lasting
 * pairs, which are then tested exactly. Set and Move file a shape again when needed and mark it as
 * looking; Collide lets the marked shapes search the layers in their mask, joins what they find
 * into pairs, then tests the pairs and queues the changes. Shapes, pairs and layer lists refer to
 * one another by index, so whatever moves an entry must also update the index kept for it. A slot
 * has to be Set before it can be moved or erased.
 */
#include "engine/physics/shape_pairs.h"

#include <algorithm>
#include <bit>

#include "engine/physics/free_slots.h"

namespace gm {

namespace {

// Room a shape's filed box leaves around it, on top of the tree's own, in Box2D units (2 world
// units, about a fish's length): a slow fish is filed again every second or so, not every few
// steps.
constexpr float kRoom = 0.25f;
// How many steps of its last travel a moving shape's box reaches ahead.
constexpr float kAhead = 4.0f;

// The angle is zero throughout, so a box computed once at the origin only needs shifting to stand
// anywhere.
b2Transform At(const b2Vec2& p) { return b2Transform(p, b2Rot(0.0f)); }

b2AABB Shifted(const b2AABB& box, const b2Vec2& by) {
  b2AABB out;
  out.lowerBound = box.lowerBound + by;
  out.upperBound = box.upperBound + by;
  return out;
}

// Stored as slot + 1, so that slot 0 does not become a null pointer; SlotOf takes the one off
// again.
void* UserData(std::uint32_t slot) { return reinterpret_cast<void*>(std::uintptr_t{slot} + 1); }

std::uint32_t SlotOf(void* data) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data) - 1);
}

}  // namespace

void ShapePairs::Set(std::uint32_t slot, const Box2DShape& shape, const LayerFilter& filter,
                     bool trigger, std::int32_t body, const b2Vec2& at) {
  if (slot >= recs_.size()) recs_.resize(slot + 1);
  Rec& r = recs_[slot];
  r.shape = shape;
  r.shape.shape().ComputeAABB(&r.local, At(b2Vec2(0, 0)), 0);
  r.filter = filter;
  r.trigger = trigger;
  r.body = body;
  r.from = r.to = at;
  r.swept = false;
  // The layer is the index of the category's lowest set bit: 0b1000 gives layer 3. It indexes
  // layers_ and trees_, so the category must have a bit set.
  const auto layer = static_cast<std::int32_t>(std::countr_zero(filter.category));
  if (r.used && r.layer != layer) {
    // Leave finds the old tree or list through r.layer, so it has to run before the new layer is
    // written.
    Leave(slot);
    r.used = false;
  }
  if (!r.used) {
    r.used = true;
    r.layer = layer;
    // Entering a tree needs a box, so the bare path serves until File widens it just below.
    r.fat = PathBox(r);
    Enter(slot);
  }
  File(r);
  // Its layer or kind may have changed, so partners it skipped may meet it now.
  Look(slot);
}

void ShapePairs::Erase(std::uint32_t slot) {
  Rec& r = recs_[slot];
  if (!r.used) return;
  while (!r.pairs.empty()) Drop(r.pairs.back());
  Leave(slot);
  r.used = false;
  // The slot may still stand in looking_, where Collide passes over it. If it is Set again before
  // that, it is listed twice, and the first visit clears the flag for the second.
  r.look = false;
  r.proxy = kNone;
}

void ShapePairs::Move(std::uint32_t slot, const b2Vec2& from, const b2Vec2& to, bool swept) {
  Rec& r = recs_[slot];
  r.from = from;
  r.to = to;
  r.swept = swept;
  // While the path stays inside the filed box, no new partner can have come near unnoticed, so
  // nothing is filed or searched. At 0.01 units per step the box reaches 0.25 + 4 * 0.01 = 0.29
  // ahead, enough for about 29 more steps.
  if (r.fat.Contains(PathBox(r))) return;
  File(r);
  Look(slot);
}

void ShapePairs::Collide(TriggerContacts& out) {
  if (++steps_ % kChoiceSteps == 0) ChooseFiling();
  for (std::uint32_t slot : looking_) {
    Rec& r = recs_[slot];
    if (!r.used || !r.look) continue;
    seeker_ = slot;
    const b2AABB box = FiledBox(r);
    // Clearing the lowest set bit each turn visits just the layers in the mask: 0b1010 looks into
    // layer 1, then layer 3.
    for (unsigned bits = r.filter.mask; bits != 0; bits &= bits - 1) {
      queried_ = static_cast<std::size_t>(std::countr_zero(bits));
      Layer& layer = layers_[queried_];
      ++layer.looks;
      if (!layer.listed) {
        trees_[queried_].Query(this, box);
        continue;
      }
      for (const std::uint32_t other : layer.shapes) {
        if (b2TestOverlap(FiledBox(recs_[other]), box)) Met(other);
      }
    }
    r.look = false;
  }
  looking_.clear();

  for (std::uint32_t p = 0; p < pairs_.size(); ++p) {
    Pair& pair = pairs_[p];
    if (!pair.used) continue;
    const Rec& a = recs_[pair.a];
    const Rec& b = recs_[pair.b];
    // MayMeet is asked again because Set may have changed a filter, body or trigger flag since the
    // pair was joined.
    const bool near = MayMeet(a, b) && b2TestOverlap(FiledBox(a), FiledBox(b));
    if (!near) {
      if (pair.touching) out.Queue(pair.a, pair.b, false);
      Drop(p);
      continue;
    }
    const bool touching =
        b2TestOverlap(&a.shape.shape(), 0, &b.shape.shape(), 0, At(a.to), At(b.to));
    if (touching != pair.touching) {
      pair.touching = touching;
      out.Queue(pair.a, pair.b, touching);
    } else if (!touching && (Crossed(a, b) || Crossed(b, a))) {
      // Reached only by a pair apart both at its last test and now. Its touching flag stays false,
      // so the matching end must be queued from crossings_ below.
      out.Queue(pair.a, pair.b, true);
      crossings_.push_back({pair.a, pair.b});
    }
  }
  for (const Crossing& c : crossings_) out.Queue(c.a, c.b, false);
  crossings_.clear();
}

bool ShapePairs::QueryCallback(std::int32_t proxy) {
  Met(SlotOf(trees_[queried_].GetUserData(proxy)));
  return true;
}

void ShapePairs::Met(std::uint32_t other) {
  if (other == seeker_) return;
  const Rec& o = recs_[other];
  // Both looking: the one with the lower slot joins them.
  if (o.look && other < seeker_) return;
  if (MayMeet(recs_[seeker_], o)) Join(seeker_, other);
}

b2AABB ShapePairs::FiledBox(const Rec& r) const {
  const auto layer = static_cast<std::size_t>(r.layer);
  if (!layers_[layer].listed) return trees_[layer].GetFatAABB(r.proxy);
  // As a tree files it: with Box2D's own margin around the room left.
  const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
  b2AABB box = r.fat;
  box.lowerBound -= margin;
  box.upperBound += margin;
  return box;
}

void ShapePairs::Enter(std::uint32_t slot) {
  Rec& r = recs_[slot];
  const auto at = static_cast<std::size_t>(r.layer);
  Layer& layer = layers_[at];
  ++layer.count;
  if (layer.listed) {
    // The place in the list doubles as the proxy: the fourth shape gets 3.
    r.proxy = static_cast<std::int32_t>(layer.shapes.size());
    layer.shapes.push_back(slot);
  } else {
    r.proxy = trees_[at].CreateProxy(r.fat, UserData(slot));
  }
}

void ShapePairs::Leave(std::uint32_t slot) {
  Rec& r = recs_[slot];
  const auto at = static_cast<std::size_t>(r.layer);
  Layer& layer = layers_[at];
  --layer.count;
  if (layer.listed) {
    const std::uint32_t last = layer.shapes.back();
    // The last shape fills the gap and learns its new place: taking 4 out of {4, 7, 9} leaves {9,
    // 7}, with the proxy of 9 now 0.
    layer.shapes[static_cast<std::size_t>(r.proxy)] = last;
    recs_[last].proxy = r.proxy;
    layer.shapes.pop_back();
  } else {
    trees_[at].DestroyProxy(r.proxy);
  }
  r.proxy = kNone;
}

void ShapePairs::ChooseFiling() {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    Layer& layer = layers_[i];
    const std::uint64_t size = layer.count;
    // With 1000 shapes filed 2000 times and looked into 64 times, a tree costs 512,000 and a list
    // 64,000, so the layer becomes a list. It turns back only above 1024 looks. A layer with no
    // activity costs zero both ways and stays as it is.
    const std::uint64_t treeCost = layer.filed * kTreeFilingCost;
    const std::uint64_t listCost = layer.looks * size;
    // Twice as cheap before it changes, so that a layer near the line does not flip back and
    // forth.
    if (!layer.listed && 2 * listCost < treeCost) Refile(i, true);
    if (layer.listed && 2 * treeCost < listCost) Refile(i, false);
    layer.filed = 0;
    layer.looks = 0;
  }
}

void ShapePairs::Refile(std::size_t at, bool listed) {
  std::vector<std::uint32_t> shapes;
  for (std::uint32_t slot = 0; slot < recs_.size(); ++slot) {
    if (recs_[slot].used && static_cast<std::size_t>(recs_[slot].layer) == at) {
      shapes.push_back(slot);
      Leave(slot);
    }
  }
  // Changed only once the shapes are out, since Leave and Enter both read it to choose between
  // tree and list. Pairs are untouched.
  layers_[at].listed = listed;
  for (const std::uint32_t slot : shapes) Enter(slot);
}

b2AABB ShapePairs::PathBox(const Rec& r) {
  b2AABB box = Shifted(r.local, r.from);
  box.Combine(Shifted(r.local, r.to));
  return box;
}

void ShapePairs::File(Rec& r) {
  const b2Vec2 room(kRoom, kRoom);
  r.fat = PathBox(r);
  r.fat.lowerBound -= room;
  r.fat.upperBound += room;
  // A move of (0.5, -0.1) adds 2 to the upper x bound and 0.4 below the lower y bound; the
  // opposite sides keep just the room.
  const b2Vec2 ahead = kAhead * (r.to - r.from);
  (ahead.x < 0 ? r.fat.lowerBound.x : r.fat.upperBound.x) += ahead.x;
  (ahead.y < 0 ? r.fat.lowerBound.y : r.fat.upperBound.y) += ahead.y;
  Layer& layer = layers_[static_cast<std::size_t>(r.layer)];
  ++layer.filed;
  // The displacement passed is zero because the box already reaches ahead, and the tree would
  // otherwise add its own prediction.
  if (!layer.listed)
    trees_[static_cast<std::size_t>(r.layer)].MoveProxy(r.proxy, r.fat, b2Vec2(0, 0));
}

void ShapePairs::Look(std::uint32_t slot) {
  Rec& r = recs_[slot];
  if (r.look) return;
  r.look = true;
  looking_.push_back(slot);
}

bool ShapePairs::MayMeet(const Rec& a, const Rec& b) const {
  if (!a.trigger && !b.trigger) return false;  // solid pairs are Box2D's to push apart
  if (a.body == kNone ? b.body == kNone : a.body == b.body) return false;
  // Both masks must accept the other's category; one side alone makes no pair.
  return (a.filter.mask & b.filter.category) != 0 && (a.filter.category & b.filter.mask) != 0;
}

void ShapePairs::Join(std::uint32_t a, std::uint32_t b) {
  const std::vector<std::uint32_t>& mine = recs_[a].pairs;
  const std::vector<std::uint32_t>& theirs = recs_[b].pairs;
  const std::uint32_t other = mine.size() <= theirs.size() ? b : a;
  // A shape that looks again finds partners it already has, so an existing pair is left with its
  // touching state.
  for (std::uint32_t p : mine.size() <= theirs.size() ? mine : theirs) {
    if (pairs_[p].a == other || pairs_[p].b == other) return;
  }
  const std::uint32_t p = TakeSlot(pairs_, freePairs_);
  std::vector<std::uint32_t>& listA = recs_[a].pairs;
  std::vector<std::uint32_t>& listB = recs_[b].pairs;
  // The sizes are read before the pushes, so they are the places where p lands in the two lists.
  pairs_[p] = Pair{a,
                   b,
                   static_cast<std::uint32_t>(listA.size()),
                   static_cast<std::uint32_t>(listB.size()),
                   false,
                   true};
  listA.push_back(p);
  listB.push_back(p);
}

void ShapePairs::Drop(std::uint32_t pair) {
  Pair& p = pairs_[pair];
  Unlist(p.a, p.atA);
  Unlist(p.b, p.atB);
  p.used = false;
  freePairs_.push_back(pair);
}

void ShapePairs::Unlist(std::uint32_t slot, std::uint32_t at) {
  std::vector<std::uint32_t>& list = recs_[slot].pairs;
  const std::uint32_t moved = list.back();
  list[at] = moved;
  list.pop_back();
  // The moved pair must record its new place on this shape's side, or a later Drop would remove
  // the wrong entry.
  Pair& m = pairs_[moved];
  (m.a == slot ? m.atA : m.atB) = at;
}

bool ShapePairs::Crossed(const Rec& mine, const Rec& theirs) const {
  if (!mine.swept || mine.from == mine.to) return false;
  if (!b2TestOverlap(PathBox(mine), PathBox(theirs))) return false;
  // Seen from the other shape, standing where it ended.
  const b2Vec2 theirMove = theirs.to - theirs.from;
  // Both motions are put into one: if mine goes 0 to 3 while theirs goes 2 to 1, mine is swept
  // from -1 to 3 against a shape standing at 1.
  return SweptOverlap(mine.shape.shape(), mine.from + theirMove, mine.to, theirs.shape.shape(),
                      At(theirs.to));
}

}  // namespace gm
