#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/sealife/CTraiScript.h"
#include "game/sealife/pickup_scene.h"

namespace gm::test {
namespace {

using Labels = std::vector<std::string>;

// A frame time that adds up exactly, so that phase ends fall on known frames.
constexpr float kDt = 1.0f / 64;
constexpr float kClamX = -4, kClamY = -3;

class Clam : public PickupScene {
 protected:
  CTraiScript& PutClam(float closed, float open) {
    clam = &Put<CTraiScript>("Trai", Vec3(kClamX, kClamY, -3));
    clam->timeDelay = closed;
    clam->timeDelayStop = open;
    return *clam;
  }
  void Frame() { Frames(1, kDt); }
  // Frames until `done` holds; how many it took, or -1.
  template <class Pred>
  int FramesUntil(Pred done, int limit = 5000) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (done()) return i;
    }
    return -1;
  }
  // The one picture shown, or "" when it is not exactly one.
  std::string Picture() {
    std::string shown;
    int n = 0;
    for (GameObject* p : {clam->traiDen, clam->traiTrang, clam->traiKhong, clam->traiNgam}) {
      if (p->activeSelf()) shown = p->name(), ++n;
    }
    return n == 1 ? shown : "";
  }
  // Openings until one shows the black pearl.
  void OpenUntilBlackPearl() {
    for (int i = 0; i < 100; ++i) {
      ASSERT_GT(FramesUntil([&] { return !clam->dong; }), 0);
      if (Picture() == "traiDen") return;
      ASSERT_GT(FramesUntil([&] { return clam->dong; }), 0);
    }
    FAIL() << "no black pearl in 100 openings";
  }
  // The pulling hook, with `fish` caught, moved onto the clam's black pearl.
  void HookOnBlackPearl(int fish) {
    line->typeAction = TypeAction::KeoCau;
    LuoiCauScript::numberFishNow = fish;
    hook->transform().SetPosition(clam->ngocDen->transform().position());
  }
  CTraiScript* clam = nullptr;
};

TEST_F(Clam, IsClosedThenOpenOnTheFramesItsTimesSayAndTremblesOnlyAsAPearlIsAboutToGo) {
  Load();
  PutClam(5, 5);
  EXPECT_EQ(clam->gameObject().name(), "Trai(Clone)") << "the name level play looks for";
  EXPECT_EQ(Picture(), "traiNgam") << "closed until its first opening";
  // Closed: 320 frames make 5 s; it opens on the first frame at which 5 s have passed.
  EXPECT_EQ(FramesUntil([&] { return !clam->dong; }), 321);
  const std::string outcome = Picture();
  EXPECT_NE(outcome, "");
  EXPECT_EQ(clam->ngocDen->activeInHierarchy(), outcome == "traiDen");
  EXPECT_EQ(clam->ngocTrang->activeInHierarchy(), outcome == "traiTrang");
  // Open: the last half second is marked; it closes once more than 5 s have passed.
  EXPECT_EQ(FramesUntil([&] { return clam->nguyHiem; }), 288);
  EXPECT_EQ(FramesUntil([&] { return clam->dong; }), 33);
  EXPECT_FALSE(clam->nguyHiem);
  EXPECT_EQ(Picture(), "traiNgam");
  EXPECT_FALSE(clam->ngocDen->activeInHierarchy()) << "an untaken pearl hides with its picture";
  EXPECT_FALSE(clam->ngocTrang->activeInHierarchy());

  // With a pearl showing, the marked half second trembles, and the clam closes straight.
  OpenUntilBlackPearl();
  ASSERT_FALSE(HasFailure());
  bool tiltedEarly = false, tiltedLate = false;
  ASSERT_GT(FramesUntil([&] {
              const bool tilted = clam->transform().localRotation() != glm::identity<Quat>();
              (clam->nguyHiem ? tiltedLate : tiltedEarly) |= tilted;
              return clam->dong;
            }),
            0);
  EXPECT_FALSE(tiltedEarly);
  EXPECT_TRUE(tiltedLate);
  EXPECT_EQ(clam->transform().localRotation(), glm::identity<Quat>());
}

TEST_F(Clam, EachOpeningDrawsOneOfFourOutcomesAboutEquallyOften) {
  Load();
  PutClam(2 * kDt, 2 * kDt);
  std::map<std::string, int> seen;
  for (int i = 0; i < 400; ++i) {
    ASSERT_GT(FramesUntil([&] { return !clam->dong; }), 0);
    ++seen[Picture()];
    ASSERT_GT(FramesUntil([&] { return clam->dong; }), 0);
  }
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [picture, n] : seen) {
    EXPECT_GT(n, 70) << picture;
    EXPECT_LT(n, 130) << picture;
  }
}

TEST_F(Clam, APearlTakenMidPhaseLeavesTheClamOpenAndEmptyUntilItCloses) {
  Load();
  PutClam(kDt, 5);
  OpenUntilBlackPearl();
  ASSERT_FALSE(HasFailure());
  for (int i = 0; i < 128; ++i) Frame();  // 2 s into the open phase
  Sounds();
  HookOnBlackPearl(3);  // a full hook still takes it
  ASSERT_GT(FramesUntil([&] { return Count("NgocDenNew(Clone)") > 0; }, 2), 0);
  GameObject* caught = world().Find("NgocDenNew(Clone)");
  EXPECT_FALSE(clam->ngocDen->activeSelf()) << "taken";
  EXPECT_EQ(Sounds(), Labels{"MakeCatchFishSound"});
  EXPECT_EQ(LuoiCauScript::numberFishNow, 3) << "it takes no room";
  EXPECT_EQ(line->typeAction, TypeAction::KeoCau);
  Frame();
  EXPECT_EQ(Picture(), "traiKhong") << "open and empty";
  EXPECT_FALSE(clam->dong);
  EXPECT_EQ(caught->transform().position(), HookAt()) << "riding up on the hook";

  const int closing = FramesUntil([&] { return clam->dong; });
  EXPECT_NEAR(closing, 190, 3) << "the phase runs out as it would have: 5 s in all";
  EXPECT_EQ(Picture(), "traiNgam");

  // A later black opening shows the pearl again, and it can be taken again.
  hook->transform().SetPosition(Vec3(20, -20, 0));
  OpenUntilBlackPearl();
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(clam->ngocDen->activeInHierarchy());
  HookOnBlackPearl(0);
  EXPECT_GT(FramesUntil([&] { return Count("NgocDenNew(Clone)") == 2; }, 2), 0);
}

TEST_F(Clam, APearlHiddenWithItsClosedClamCannotBeTaken) {
  Load();
  PutClam(kDt, 0.25f);
  OpenUntilBlackPearl();
  ASSERT_FALSE(HasFailure());
  const Vec3 pearlAt = clam->ngocDen->transform().position();
  ASSERT_GT(FramesUntil([&] { return clam->dong; }), 0);
  clam->timeDelay = 1000;
  line->typeAction = TypeAction::KeoCau;
  hook->transform().SetPosition(pearlAt);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Count("NgocDenNew(Clone)"), 0);
  EXPECT_EQ(Picture(), "traiNgam");
}

}  // namespace
}  // namespace gm::test
