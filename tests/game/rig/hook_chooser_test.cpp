#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/line_renderer.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"
#include "support/game_fixture.h"

namespace gm::test {
namespace {

// Seven hooks, one per type, each named "luoiCau" under its own holder; the hook of type k
// hangs at y = -10k. Everything that looks the hook up in its start comes before the chooser
// in scene order.
class HookChooser : public GameFixture {
 protected:
  void SetUp() override {
    std::string hooks;
    std::string refs;
    for (int k = 0; k < 7; ++k) {
      hooks += fmt::format(R"(,{{"name": "T{0}", "children": [{{"name": "luoiCau", "tag": "luoiCau",
          "position": [0, {1}, 0], "components": [{{"type": "LuoiCauScript", "hookType": {0}}}]}}]}})",
                           k, -10 * k);
      refs += fmt::format(R"({}"T{}/luoiCau")", k ? ", " : "", k);
    }
    WriteScene("s", R"({"objects": [
      {"name": "Band", "components": [{"type": "GroupFish", "fishs": "Band/Fishs",
                                       "minY": -35, "maxY": -25}],
       "children": [{"name": "Fishs", "active": false}]},
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "CameraFollow", "maxY": 5}]},
      {"name": "dayCau", "components": [{"type": "DayCauScript", "luoiCau": "T0/luoiCau"},
                                        {"type": "LineRenderer"}]})" +
                        hooks + R"(,
      {"name": "Chooser", "components": [{"type": "GroupLuoiCauScript", "luoiCaus": [)" +
                        refs +
                        R"(]}]}
    ]})");
    Start();
  }
  // The type of the one active hook, or none; fails when several are active.
  std::optional<int> ActiveType() {
    std::optional<int> found;
    for (int k = 0; k < 7; ++k) {
      if (!engine().world().FindPath(fmt::format("T{}/luoiCau", k))->activeSelf()) continue;
      EXPECT_FALSE(found) << "types " << *found << " and " << k << " both active";
      found = k;
    }
    return found;
  }
};

TEST_F(HookChooser, LeavesOnlyTheSavedTypeActive) {
  const std::pair<std::optional<int>, std::optional<int>> cases[] = {
      {std::nullopt, 0}, {0, 0}, {3, 3}, {6, 6}, {7, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [saved, active] : cases) {
    engine().store().DeleteAll();
    if (saved) engine().store().SetInt(MyConstant::keyLuoiCauTypeNow, *saved);
    engine().LoadSceneNow("s");
    Frames(1);
    EXPECT_EQ(ActiveType(), active) << "saved " << (saved ? fmt::format("{}", *saved) : "none");
  }
}

TEST_F(HookChooser, ChoosesBeforeTheLineTheCameraAndTheBandsLookTheHookUp) {
  engine().store().SetInt(MyConstant::keyLuoiCauTypeNow, 3);
  engine().LoadSceneNow("s");
  Frames(40);  // past the line's lookup at 0.5 s
  World& world = engine().world();
  EXPECT_TRUE(world.FindPath("Band/Fishs")->activeSelf()) << "the band found the hook at -30";
  EXPECT_EQ(world.FindPath("Cam")->transform().position().y, -30);
  EXPECT_EQ(world.FindPath("dayCau")->GetComponent<LineRenderer>()->GetPosition(1),
            Vec3(0, -30, 0));
}

}  // namespace
}  // namespace gm::test
