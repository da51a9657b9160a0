/*
 * Checks how the hook's course answers to what it touches. Clock, speed-up, slow-down and pearl
 * turn a dropping hook into a pull on contact, while bombs and starfish let it pass down to its
 * depth limit; on the way up the pickups are taken without a change of course. Each test places
 * things at a fixed depth with PlaceStill, starts the cast and watches the line's action together
 * with the hook's velocity, whose sign tells up from down.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sealife/BomScript.h"
#include "game/sealife/CItemSpeed.h"
#include "game/sealife/CSaoBien.h"
#include "game/sealife/CTraiScript.h"
#include "game/sealife/ClockScript.h"
#include "game/sealife/ItemGiamVanToc.h"
#include "game/sealife/pickup_scene.h"

namespace gm::test {
namespace {

class PickupTurn : public PickupScene {
 protected:
  // The thing of `kind` held still at depth y on the hook's way down.
  void PlaceStill(const std::string& kind, float y) {
    // A speed of zero keeps the thing at x 0, right under the hook. A pearl has no entry of its
    // own here: it comes from an opened clam, placed at z -3. An unknown kind places nothing.
    const Vec3 at(0, y, -1);
    if (kind == "ItemClock") Put<ClockScript>(kind, at).speed = 0;
    if (kind == "ItemSpeedUp") Put<CItemSpeed>(kind, at).speed = 0;
    if (kind == "ItemGiamToc") Put<ItemGiamVanToc>(kind, at).speed = 0;
    if (kind == "Bom") Put<BomScript>(kind, at).speed = 0;
    if (kind == "SaoBien") Put<CSaoBien>(kind, at).speed = 0;
    if (kind == "pearl") OpenWithBlackPearl(Put<CTraiScript>("Trai", Vec3(0, y, -3)));
  }
  // Sets the clam's state directly, one child hidden and two shown, so that a touch by the hook
  // puts a NgocDenNew(Clone) on it.
  static void OpenWithBlackPearl(CTraiScript& clam) {
    clam.traiNgam->SetActive(false);
    clam.traiDen->SetActive(true);
    clam.ngocDen->SetActive(true);
    clam.dong = false;
    clam.timeDelayStop = 1000;
  }
};

TEST_F(PickupTurn, ATouchWhileDroppingTurnsTheHookAtOnceAboveItsDepthLimit) {
  struct Row {
    std::string kind;
    std::string rides;  // what comes up on the hook; empty when nothing does
  };
  const Row rows[] = {{"ItemClock", "ItemClock(Clone)"},
                      {"ItemSpeedUp", "ItemSpeedUp(Clone)"},
                      {"ItemGiamToc", ""},
                      {"pearl", "NgocDenNew(Clone)"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    Load();
    PlaceStill(r.kind, -3);
    hook->BeginFishing();
    ASSERT_TRUE(RunUntilAction(TypeAction::KeoCau));
    // The hook's circle has a radius of 0.3, so it touches before its centre gets down to the
    // pickup's depth.
    EXPECT_GT(HookAt().y, -3) << "turned on the touch, well above its depth limit";
    EXPECT_EQ(hook->velocity, Vec3(0, 1, 0)) << "heading up";
    const float turnedAt = HookAt().y;
    Steps(10);
    EXPECT_GT(HookAt().y, turnedAt) << "and rising";
    EXPECT_EQ(line->typeAction, TypeAction::KeoCau);
    if (r.rides.empty()) {
      EXPECT_EQ(Count("ItemGiamToc(Clone)"), 0) << "the slow-down is gone on the touch";
    } else {
      const GameObject* rider = world().Find(r.rides);
      ASSERT_NE(rider, nullptr);
      EXPECT_EQ(rider->transform().position(), HookAt()) << "rides up on the hook";
    }
  }
}

// The turn negates the velocity, so a second one in the same step would cancel the first and send
// the hook down again while the line says it is pulling.
TEST_F(PickupTurn, TwoPickupsTouchedInOneStepTurnTheHookOnce) {
  for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
           {"ItemClock", "ItemSpeedUp"}, {"ItemGiamToc", "ItemClock"}, {"pearl", "ItemSpeedUp"}}) {
    SCOPED_TRACE(first + " with " + second);
    Load();
    PlaceStill(first, -3);
    PlaceStill(second, -3);
    hook->BeginFishing();
    ASSERT_TRUE(RunUntilAction(TypeAction::KeoCau));
    EXPECT_EQ(hook->velocity, Vec3(0, 1, 0)) << "negated once, not twice";
    const float turnedAt = HookAt().y;
    Steps(10);
    EXPECT_GT(HookAt().y, turnedAt);
  }
}

TEST_F(PickupTurn, ARisingHookTakesPickupsWithoutChangingItsCourse) {
  Load();
  hook->BeginFishing();
  // By -6.5 the hook is well below -5, where the pickups are about to be placed, and has not yet
  // reached its turn at -8.
  ASSERT_TRUE(RunUntil([&] { return HookAt().y < -6.5f; }));
  // Placed behind the sinking hook, then met on its way back up.
  for (const char* kind : {"ItemClock", "ItemSpeedUp", "ItemGiamToc", "pearl"}) {
    PlaceStill(kind, -5);
  }
  // Starts the pull by hand, before a step can run, so the pickups are met only by a rising hook.
  hook->KeoCau();
  ASSERT_TRUE(RunUntil([&] { return HookAt().y > -3; }));
  EXPECT_EQ(line->typeAction, TypeAction::KeoCau);
  EXPECT_EQ(hook->velocity, Vec3(0, 1, 0));
  EXPECT_EQ(world().Find("ItemClock(Clone)")->GetComponent<ClockScript>()->action,
            ClockAction::moveLuoiCau);
  EXPECT_EQ(world().Find("ItemSpeedUp(Clone)")->GetComponent<CItemSpeed>()->action,
            ItemSpeedAction::moveLuoiCau);
  EXPECT_NE(world().Find("NgocDenNew(Clone)"), nullptr);
  EXPECT_EQ(Count("ItemGiamToc(Clone)"), 0);
}

TEST_F(PickupTurn, ADroppingHookPassesBombsAndStarfishBy) {
  for (const char* kind : {"Bom", "SaoBien"}) {
    SCOPED_TRACE(kind);
    Load();
    PlaceStill(kind, -3);
    hook->BeginFishing();
    ASSERT_TRUE(RunUntilAction(TypeAction::KeoCau));
    // The hook sinks 0.08 a step, so 0.2 leaves room for the step on which it turns.
    EXPECT_LE(HookAt().y, kHookTurnY + 0.2f) << "down to its depth limit";
    EXPECT_EQ(gamePlay->cast.tally(), 0);
  }
  // Looks at the scene of the last round, so SaoBien has to stay last in the list above.
  EXPECT_EQ(world().Find("SaoBien(Clone)")->GetComponent<CSaoBien>()->action, SaoBienAction::moveUp)
      << "not taken on the way down";
}

}  // namespace
}  // namespace gm::test
