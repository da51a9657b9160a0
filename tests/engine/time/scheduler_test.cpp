/*
 * Checks when routines and delayed calls run, are held, end or get cancelled. Probes write events
 * to a shared list while the tests advance the engine in frames of 1/60 s, so each wait turns into
 * a number of frames. Every test starts one frame after its scene was loaded, with the list
 * emptied.
 */
#include <gtest/gtest.h>

#include "engine/probe.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

class Scheduling : public EngineFixture {
 protected:
  void SetUp() override {
    ProbeEvents().clear();
    WriteScene("s", R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
      {"name": "B", "components": [{"type": "Probe", "label": "b"}]}
    ]})");
    Start().LoadSceneNow("s");
    Frames(1);
    a = engine().world().Find("A")->GetComponent<Probe>();
    // Drops what loading and the first frame noted, so tests can compare the whole list.
    ProbeEvents().clear();
  }
  void RegisterTypes(TypeRegistry& types) override { RegisterProbes(types); }
  int Count(const std::string& e) {
    return static_cast<int>(std::count(ProbeEvents().begin(), ProbeEvents().end(), e));
  }
  Probe* a = nullptr;
};

// The probe is held by reference across the wait, so the routine must not resume once the probe is
// gone.
Routine NoteNowThenWait(Probe& p, float wait) {
  p.Note("first");
  co_await WaitSeconds{wait};
  p.Note("second");
}

TEST_F(Scheduling, RoutineRunsAtOnceUntilItsFirstWaitThenOnGameTime) {
  a->StartRoutine("r", NoteNowThenWait(*a, 0.5f));
  EXPECT_EQ(ProbeEvents(), std::vector<std::string>{"a:first"});
  // 0.5 s is 30 frames: after 29 the wait is not over, and the next frame ends it.
  Frames(29);
  EXPECT_EQ(Count("a:second"), 0);
  Frames(1);
  EXPECT_EQ(Count("a:second"), 1);
}

TEST_F(Scheduling, TimeScaleZeroHoldsRoutinesAndDelayedCalls) {
  a->StartRoutine("Tick", a->Tick(0.1f, 100));
  a->Invoke("Ping", 0.2f);
  engine().SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(Count("a:tick"), 0);
  EXPECT_EQ(a->pings, 0);
  // Still the single frame run in SetUp; the 120 frames added no game time.
  EXPECT_NEAR(engine().time().time, 1.0 / 60, 1e-6);
  engine().SetTimeScale(1);
  // 14 frames are about 0.23 s, enough for the ticks at 0.1 and 0.2 and the call at 0.2, but not
  // for a third tick.
  Frames(14);
  EXPECT_EQ(Count("a:tick"), 2);
  EXPECT_EQ(a->pings, 1);
}

TEST_F(Scheduling, StopByNameStopsEveryRoutineOfThatNameOnly) {
  a->StartRoutine("x", a->Tick(0.05f, 100));
  a->StartRoutine("x", a->Tick(0.05f, 100));
  a->StartRoutine("y", a->Tick(0.05f, 100));
  // 5 frames are about 0.08 s, so each of the three routines ticks once. The 3 frames after the
  // stop bring only the second tick of "y".
  Frames(5);
  EXPECT_EQ(Count("a:tick"), 3);
  a->StopRoutine("x");
  EXPECT_FALSE(a->IsRoutineRunning("x"));
  EXPECT_TRUE(a->IsRoutineRunning("y"));
  Frames(3);
  EXPECT_EQ(Count("a:tick"), 4);
}

TEST_F(Scheduling, DeactivationEndsRoutinesButDelayedCallsStillFire) {
  a->StartRoutine("Tick", a->Tick(0.05f, 100));
  a->Invoke("Ping", 0.1f);
  a->gameObject().SetActive(false);
  EXPECT_FALSE(a->IsRoutineRunning("Tick"));
  Frames(10);
  EXPECT_EQ(Count("a:tick"), 0);
  EXPECT_EQ(a->pings, 1);
  a->gameObject().SetActive(true);
  // Activating the object does not bring the old routine back; the one tick counted comes from
  // this new one.
  a->StartRoutine("Tick", a->Tick(0.05f, 1));
  Frames(4);
  EXPECT_EQ(Count("a:tick"), 1);
}

TEST_F(Scheduling, DestroyDropsRoutinesAndDelayedCalls) {
  a->StartRoutine("Tick", a->Tick(0.05f, 100));
  a->Invoke("Ping", 0.1f);
  // The probe goes with its object, so from here on the test reads the event list and the
  // scheduler, not the pointer.
  engine().world().Destroy(a->gameObject());
  Frames(20);
  EXPECT_EQ(Count("a:tick"), 0);
  EXPECT_EQ(Count("a:Ping"), 0);
  EXPECT_EQ(engine().scheduler().routineCount(), 0u);
}

Routine DestroyOwnObject(Probe& p) {
  co_await NextFrame{};
  p.Note("destroying");
  p.engine().world().DestroyImmediate(p.gameObject());
  // The routine still runs up to this wait after its object is destroyed, so p must not be used in
  // between. It is never resumed.
  co_await WaitSeconds{1};
  p.Note("after");
}

TEST_F(Scheduling, RoutineMayDestroyItsOwnObject) {
  a->StartRoutine("d", DestroyOwnObject(*a));
  // About 1.7 s, longer than the last wait, so a routine still alive would have noted "after".
  Frames(100);
  EXPECT_EQ(ProbeEvents(), (std::vector<std::string>{"a:destroying", "a:OnDestroy"}));
}

TEST_F(Scheduling, DelayedCallsCanBeCancelledAndNeedAKnownMethod) {
  a->Invoke("Ping", 0.1f);
  a->Invoke("Ping", 0.2f);
  EXPECT_TRUE(a->IsInvoking("Ping"));
  a->CancelInvoke("Ping");
  // 0.5 s is past both due times, so one cancel by name must have removed both calls.
  Frames(30);
  EXPECT_EQ(a->pings, 0);
  EXPECT_THROW(a->Invoke("NoSuchMethod", 0.1f), std::logic_error);
}

TEST_F(Scheduling, RoutineMethodsStartByNameThroughTheTable) {
  const MethodInfo* tick = a->type().FindMethod("Tick");
  ASSERT_NE(tick, nullptr);
  // The arguments come as a JSON array: a wait of 0.05 s and 2 ticks. Both fit in 10 frames, after
  // which the routine has ended by itself.
  tick->call(*a, Json::array({0.05, 2}), engine().live());
  EXPECT_TRUE(a->IsRoutineRunning("Tick"));
  Frames(10);
  EXPECT_EQ(Count("a:tick"), 2);
  EXPECT_FALSE(a->IsRoutineRunning("Tick"));
}

}  // namespace
}  // namespace gm::test
