#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace gm {

class GameObject;

// The game's side of trigger contacts: which collider pairs overlap, how many shape pairs join
// each (object, other object), and the enter and exit callbacks those counts call for. Both
// colliders' objects hear of a contact, and so does a body's object when the collider sits on
// a child; with several shapes between the same two objects only the first begin and the last
// end are heard. Events wait in a queue and run in order; callbacks may queue more (a collider
// that goes away ends its contacts) and those run in the same delivery.
class TriggerContacts {
 public:
  // Colliders are slots handed out by the physics system. `body` is the object of the
  // collider's body when that is another object, else null. Opening an open slot changes whom
  // its later contacts reach; end its contacts first.
  void Open(std::uint32_t slot, GameObject& object, GameObject* body);
  // Queues the end of every contact of the slot.
  void EndAll(std::uint32_t slot);
  // Ends every contact and refuses new ones; the slot may be opened again after Deliver.
  void Close(std::uint32_t slot);
  void Queue(std::uint32_t a, std::uint32_t b, bool begin) { queue_.push_back({a, b, begin}); }

  // Runs every queued event, and those queued meanwhile. Does nothing when already running.
  void Deliver();
  bool delivering() const { return delivering_; }

 private:
  struct Side {
    GameObject* object = nullptr;
    GameObject* body = nullptr;
  };
  struct Slot {
    Side side;
    bool open = false;
    std::vector<std::uint32_t> pairs;
  };
  // The receivers are kept from the begin, so that the end reaches the same ones.
  struct Pair {
    std::uint32_t a = 0, b = 0;
    Side sideA, sideB;
  };
  struct Event {
    std::uint32_t a, b;
    bool begin;
  };
  struct Call {
    GameObject* receiver;
    GameObject* other;
  };
  struct Key {
    std::uint64_t receiver, other;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return static_cast<std::size_t>(k.receiver * 0x9E3779B97F4A7C15ull ^ k.other);
    }
  };

  std::vector<Slot> slots_;
  std::vector<Pair> pairs_;
  std::vector<std::uint32_t> freePairs_;
  std::vector<Event> queue_;
  // Contacts come and go every step while the hook crosses a shoal: the counts' nodes are
  // recycled rather than allocated each time.
  std::pmr::unsynchronized_pool_resource pool_;
  std::pmr::unordered_map<Key, int, KeyHash> counts_{&pool_};
  bool delivering_ = false;

  int FindPair(std::uint32_t a, std::uint32_t b) const;
  void Begin(std::uint32_t a, std::uint32_t b);
  void End(std::uint32_t a, std::uint32_t b);
  // Counts one shape pair in or out for `receiver` and `other`; notes a call when the count
  // leaves or reaches zero.
  void Count(GameObject* receiver, GameObject* other, int change, Call* calls, int& n);
  static void Notify(const Call& call, bool enter);
};

}  // namespace gm
