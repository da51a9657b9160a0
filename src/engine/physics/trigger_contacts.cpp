/*
 * Turns queued begins and ends of shape overlaps into enter and exit callbacks on game objects.
 * Deliver works through the queue in order; Begin and End keep the list of open pairs, and Count
 * merges several overlaps between the same two objects into one enter and one exit. Notify then
 * calls the receiver's components. A slot must have been opened before events name it.
 */
#include "engine/physics/trigger_contacts.h"

#include <utility>

#include "engine/physics/free_slots.h"
#include "engine/scene/game_object.h"

namespace gm {

void TriggerContacts::Open(std::uint32_t slot, GameObject& object, GameObject* body) {
  if (slot >= slots_.size()) slots_.resize(slot + 1);
  Slot& s = slots_[slot];
  // When the body is the collider's own object it is stored as null, so that object is not counted
  // twice for one contact.
  s.side = Side{&object, body == &object ? nullptr : body};
  s.open = true;
}

void TriggerContacts::EndAll(std::uint32_t slot) {
  for (std::uint32_t p : slots_[slot].pairs) Queue(pairs_[p].a, pairs_[p].b, false);
}

void TriggerContacts::Close(std::uint32_t slot) {
  EndAll(slot);
  // Blocks begins still waiting in the queue. The ends queued above go through all the same, as
  // End does not ask whether a slot is open.
  slots_[slot].open = false;
}

void TriggerContacts::Deliver() {
  // A call from inside a callback returns at once; the outer loop rereads the queue's size and
  // reaches what was added.
  if (delivering_) return;
  delivering_ = true;
  struct Done {
    TriggerContacts& self;
    // Runs on every way out, an exception from a callback included, so delivery cannot stay
    // locked.
    ~Done() {
      self.queue_.clear();
      self.delivering_ = false;
    }
  } done{*this};
  // By index and by copy: callbacks queue more as we go.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    const Event e = queue_[i];
    if (e.begin) {
      Begin(e.a, e.b);
    } else {
      End(e.a, e.b);
    }
  }
}

int TriggerContacts::FindPair(std::uint32_t a, std::uint32_t b) const {
  // Through the shorter list: a hook in a shoal may touch many fish, each fish only a hook.
  const std::vector<std::uint32_t>& mine = slots_[a].pairs;
  const std::vector<std::uint32_t>& theirs = slots_[b].pairs;
  for (std::uint32_t p : mine.size() <= theirs.size() ? mine : theirs) {
    const Pair& pair = pairs_[p];
    // Either order matches, because Begin may have swapped the two sides.
    if ((pair.a == a && pair.b == b) || (pair.a == b && pair.b == a)) return static_cast<int>(p);
  }
  return -1;
}

void TriggerContacts::Begin(std::uint32_t a, std::uint32_t b) {
  // A collider that went away while its begin waited never starts the contact.
  if (!slots_[a].open || !slots_[b].open || FindPair(a, b) >= 0) return;
  const std::uint32_t p = TakeSlot(pairs_, freePairs_);
  // The sides are copied, so End lowers the same counts even if a slot was opened again with
  // another body meanwhile.
  Pair pair{a, b, slots_[a].side, slots_[b].side};
  // Within one contact the object made first hears first, whatever order Box2D found it in.
  if (pair.sideB.object->order() < pair.sideA.object->order()) {
    std::swap(pair.a, pair.b);
    std::swap(pair.sideA, pair.sideB);
  }
  pairs_[p] = pair;
  slots_[a].pairs.push_back(p);
  slots_[b].pairs.push_back(p);
  Call calls[4];
  int n = 0;
  Count(pair.sideA.object, pair.sideB.object, +1, calls, n);
  Count(pair.sideA.body, pair.sideB.object, +1, calls, n);
  Count(pair.sideB.object, pair.sideA.object, +1, calls, n);
  Count(pair.sideB.body, pair.sideA.object, +1, calls, n);
  for (int i = 0; i < n; ++i) Notify(calls[i], true);
}

void TriggerContacts::End(std::uint32_t a, std::uint32_t b) {
  const int found = FindPair(a, b);
  // An end may be queued more than once for a contact; the later ones find no pair and do nothing.
  if (found < 0) return;
  const auto p = static_cast<std::uint32_t>(found);
  const Pair pair = pairs_[p];
  for (std::uint32_t s : {pair.a, pair.b}) std::erase(slots_[s].pairs, p);
  freePairs_.push_back(p);
  Call calls[4];
  int n = 0;
  Count(pair.sideA.object, pair.sideB.object, -1, calls, n);
  Count(pair.sideA.body, pair.sideB.object, -1, calls, n);
  Count(pair.sideB.object, pair.sideA.object, -1, calls, n);
  Count(pair.sideB.body, pair.sideA.object, -1, calls, n);
  for (int i = 0; i < n; ++i) Notify(calls[i], false);
}

void TriggerContacts::Count(GameObject* receiver, GameObject* other, int change, Call* calls,
                            int& n) {
  if (!receiver) return;
  const Key key{receiver->order(), other->order()};
  if (change > 0) {
    // Two child colliders of one body touching the same fish raise the body's count to 2, but only
    // the first calls enter. Exit comes when the count falls from 1 to 0.
    if (++counts_[key] == 1) calls[n++] = {receiver, other};
    return;
  }
  const auto it = counts_.find(key);
  if (it == counts_.end()) return;
  if (--it->second == 0) {
    counts_.erase(it);
    calls[n++] = {receiver, other};
  }
}

void TriggerContacts::Notify(const Call& call, bool enter) {
  GameObject& r = *call.receiver;
  // By index: a callback may add components, or hide or destroy the object.
  for (std::size_t i = 0; i < r.components().size(); ++i) {
    // Asked before each component, since the previous callback may have hidden or destroyed the
    // object; the remaining components then hear nothing.
    if (!r.alive() || !r.activeInHierarchy()) return;
    Component* c = r.components()[i].get();
    if (!c->alive()) continue;
    if (enter) {
      c->OnTriggerEnter2D(*call.other);
    } else {
      c->OnTriggerExit2D(*call.other);
    }
  }
}

}  // namespace gm
