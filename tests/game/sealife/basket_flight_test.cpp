/*
 * Checks the parabola that carries a thing to the basket and the stepping along it. SetUpArc
 * stores start, guide, end and step, and fits y as a function of x; Advance then moves a Transform
 * by that step, shrinks it and returns whether it moved, false meaning the basket is reached. The
 * arc tests use the flight alone, while the step tests borrow a Transform from a loaded scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/sealife/BasketFlight.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

TEST(BasketArc, PassesThroughStartGuideAndEnd) {
  struct Row {
    Vec3 start, end;
    float rise;
    Vec3 guide;
  };
  // The guide lies halfway between start and end in x, at the start's y plus the rise and at the
  // start's depth: in the first row (-2 + 4) / 2 = 1 and 0 + 2 = 2.
  const Row rows[] = {
      {{-2, 0, -1}, {4, 1, 0}, 2, {1, 2, -1}},    // a clock going right
      {{3, -5, -1}, {-1, 2, 0}, 1, {1, -4, -1}},  // the basket on the left
      {{-6, 2, -1}, {-3, 1, -1}, 1.5f, {-4.5f, 3.5f, -1}},
  };
  for (const Row& r : rows) {
    BasketFlight f;
    ASSERT_TRUE(f.SetUpArc(r.start, r.end, r.rise, 0.2f, nullptr));
    EXPECT_EQ(f.point1, r.start);
    EXPECT_EQ(f.point3, r.end);
    EXPECT_EQ(f.point2, r.guide);
    EXPECT_FLOAT_EQ(f.deltaX, 0.2f);
    EXPECT_NEAR(f.CaculatorY(r.start.x), r.start.y, 1e-4);
    EXPECT_NEAR(f.CaculatorY(r.guide.x), r.guide.y, 1e-4);
    EXPECT_NEAR(f.CaculatorY(r.end.x), r.end.y, 1e-4);
  }
}

TEST(BasketArc, StraightAboveTheBasketKeepsTheOldArcAndLogsOnlyWhenAsked) {
  BasketFlight f;
  ASSERT_TRUE(f.SetUpArc({-2, 0, -1}, {4, 1, 0}, 2, 0.2f, nullptr));
  const float a = f.a, b = f.b, c = f.c;
  Log log;
  log.SetEcho(false);
  // Start and end share x = 4, so no function y(x) passes through both; the call returns false and
  // has to leave a, b and c as the first call set them.
  EXPECT_FALSE(f.SetUpArc({4, -7, -1}, {4, 1, 0}, 1, 0.1f, &log));
  EXPECT_EQ(log.TakeLines(), std::vector<std::string>{"Phuong trinh vo nghiem"});
  EXPECT_EQ(f.a, a);
  EXPECT_EQ(f.b, b);
  EXPECT_EQ(f.c, c);
  EXPECT_EQ(f.point1, Vec3(4, -7, -1)) << "the points are fixed even without an arc";
  EXPECT_FLOAT_EQ(f.deltaX, 0.1f);
  EXPECT_FALSE(f.SetUpArc({4, -7, -1}, {4, 1, 0}, 1, 0.1f, nullptr));
  EXPECT_TRUE(log.TakeLines().empty());
}

class BasketSteps : public EngineFixture {
 protected:
  void SetUp() override {
    WriteScene("s", R"({"objects": [{"name": "Thing", "position": [0, 0, -1],
                                      "scale": [2, 2, 2]}]})");
    Start().LoadSceneNow("s");
  }
  Transform& thing() { return engine().world().Find("Thing")->transform(); }
};

TEST_F(BasketSteps, EndsOnTheFirstStepThatWouldReachTheBasket) {
  struct Row {
    float startX, basketX, step, shrink;
    int moves;  // steps that move before the arrival step
  };
  // A step that would land on or past the basket's x ends the flight: from -1 by 0.07, the 28th
  // step reaches 0.96 and the next would pass 1, so 28 moves.
  const Row rows[] = {
      {0, 1, 0.2f, 0.989f, 4},  // 0.2 0.4 0.6 0.8, arrives on the fifth
      {0, 1, 0.1f, 0.98f, 9},
      {-1, 1, 0.07f, BasketFlight::kKeepSize, 28},
      {0, 0.2f, 0.2f, 0.989f, 0},  // exactly one step away
      {0, 0.1f, 0.2f, 0.989f, 0},
      {0, 0, 0.2f, 0.989f, 0},   // straight above: no arc, first step ends it
      {0, -3, 0.2f, 0.989f, 0},  // basket on the left: arcs only run left to right
  };
  for (const Row& r : rows) {
    Transform& t = thing();
    // The rows share one object, so the scale shrunk by the previous row has to be put back.
    t.SetLocalScale(Vec3(2, 2, 2));
    BasketFlight f;
    // The result is ignored on purpose: it is false when both x are equal, and Advance still has
    // to end that flight.
    f.SetUpArc(Vec3(r.startX, 0, -1), Vec3(r.basketX, 1, 0), 1, r.step, nullptr);
    t.SetPosition(f.point1);
    int moves = 0;
    float expectedX = r.startX;
    while (f.Advance(t, r.shrink)) {
      ++moves;
      expectedX += r.step;
      ASSERT_LE(moves, 100);
      EXPECT_FLOAT_EQ(t.position().x, expectedX);
      EXPECT_FLOAT_EQ(t.position().y, f.CaculatorY(expectedX));
      EXPECT_FLOAT_EQ(t.position().z, -1) << "z stays";
    }
    EXPECT_EQ(moves, r.moves) << "basket at " << r.basketX;
    EXPECT_FLOAT_EQ(t.position().x, expectedX) << "the last step does not move";
    // The arrival step shrinks too, hence moves + 1: four moves at 0.989 leave 2 * 0.989^5, about
    // 1.892.
    const float scale = 2 * std::pow(r.shrink, static_cast<float>(moves + 1));
    EXPECT_NEAR(t.localScale().x, scale, 1e-5);
    EXPECT_NEAR(t.localScale().z, scale, 1e-5);
  }
}

}  // namespace
}  // namespace gm::test
