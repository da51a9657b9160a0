/*
 * Gives engine tests a component that records its callbacks, so that their order can be compared
 * as a list of strings. Probe appends to the list behind ProbeEvents, and its fields, set from
 * scene data or code, make it activate another object, destroy itself or log its updates.
 * EarlyProbe does the same at an earlier priority.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/type_builder.h"

namespace gm::test {

// Writes down every callback it gets, as "label:Callback".
inline std::vector<std::string>& ProbeEvents() {
  // One list is shared by all source files of the program and outlives each test, so a test that
  // compares it whole has to clear it first.
  static std::vector<std::string> events;
  return events;
}

class Probe : public Component {
 public:
  static constexpr std::string_view kTypeName = "Probe";
  static void Describe(TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("activateOnStart", &Probe::activateOnStart)
        .field("destroyInAwake", &Probe::destroyInAwake)
        .field("logUpdates", &Probe::logUpdates)
        .field("target", &Probe::target)
        .field("pings", &Probe::pings)
        .method("Ping", &Probe::Ping)
        .method("Add", &Probe::Add)
        .method("Tick", &Probe::Tick)
        .method("Bump", &Probe::Bump)
        .priority(0);
  }

  std::string label;
  GameObject* activateOnStart = nullptr;
  bool destroyInAwake = false;
  bool logUpdates = false;
  Probe* target = nullptr;
  int pings = 0;

  void Awake() override {
    Note("Awake");
    // The note is made first, since the probe's members must not be touched once its object is
    // destroyed.
    if (destroyInAwake) engine().world().DestroyImmediate(gameObject());
  }
  void Start() override {
    Note("Start");
    if (activateOnStart) activateOnStart->SetActive(true);
  }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void FixedUpdate() override {
    if (logUpdates) Note("Fixed");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }
  int Add(int a, int b) { return a + b; }
  void Bump(int by) { pings += by; }
  // Notes a tick every `every` seconds of game time, `n` times.
  Routine Tick(float every, int n) {
    for (int i = 0; i < n; ++i) {
      // The wait comes before the note: Tick(0.5, 3) notes at about 0.5, 1 and 1.5 seconds, and n
      // = 0 notes nothing.
      co_await WaitSeconds{every};
      Note("tick");
    }
  }
  void Note(const std::string& what) { ProbeEvents().push_back(label + ":" + what); }
};

// Runs first within each step.
class EarlyProbe : public Probe {
 public:
  static constexpr std::string_view kTypeName = "EarlyProbe";
  static void Describe(TypeBuilder<EarlyProbe>& t) {
    // The lower number goes first, so -10 runs ahead of Probe's 0.
    t.field("label", &EarlyProbe::label).field("logUpdates", &EarlyProbe::logUpdates).priority(-10);
  }
  void Update() override { Probe::Update(); }
};

inline void RegisterProbes(TypeRegistry& types) {
  types.Register<Probe>();
  types.Register<EarlyProbe>();
}

}  // namespace gm::test
