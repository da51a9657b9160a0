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

TEST_F(HookChooser, LeavesOnlyTheChosenOwnedHookActiveAndElseTheStartingHook) {
  const struct {
    std::optional<int> saved;
    std::optional<int> owned;  // the one shop hook marked owned, if any
    int active;
  } cases[] = {{std::nullopt, std::nullopt, 0},
               {0, std::nullopt, 0},
               {3, 3, 3},
               {6, 6, 6},
               // A choice the player cannot have made falls back to the starting hook.
               {3, std::nullopt, 0},
               {3, 2, 0},
               {7, std::nullopt, 0},
               {-1, std::nullopt, 0},
               {0, 4, 0}};
  for (const auto& c : cases) {
    KeyValueStore& store = engine().store();
    store.DeleteAll();
    if (c.saved) store.SetInt(MyConstant::keyLuoiCauTypeNow, *c.saved);
    if (c.owned) store.SetInt(fmt::format("luoiCau{}", *c.owned), 1);
    if (c.saved == 3 && !c.owned) store.SetInt(MyConstant::keyLuoiCau3, 0);
    engine().LoadSceneNow("s");
    Frames(1);
    EXPECT_EQ(ActiveType(), c.active)
        << "saved " << (c.saved ? fmt::format("{}", *c.saved) : "none") << ", owned "
        << (c.owned ? fmt::format("{}", *c.owned) : "none");
  }
}

TEST_F(HookChooser, ChoosesBeforeTheLineTheCameraAndTheBandsLookTheHookUp) {
  engine().store().SetInt(MyConstant::keyLuoiCauTypeNow, 3);
  engine().store().SetInt(MyConstant::keyLuoiCau3, 1);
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
