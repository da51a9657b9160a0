/*
 * Loads a small scene with an Animator and checks that its rules turn named true-or-false
 * parameters into sprites and visible objects. CatScene builds the scene around a list of rules,
 * and SpriteOf reads back the sprite an object shows. Parameters are set both directly and through
 * the method table. The last test feeds in faulty rules and reads the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render_fixture.h"

namespace gm::test {
namespace {

class AnimatorTest : public RenderFixture {
 protected:
  void SetUp() override {
    for (const char* name : {"cat", "cat_eat", "lid", "lid_up"}) WriteSvg(name, 30, 30, "#ffffff");
  }
  // The rules go in unchanged as a JSON array. Cat carries the Animator; Pearl has no components
  // and is there to be shown or hidden, while Lid has a sprite that a rule can aim at.
  std::string CatScene(const std::string& rules) {
    return R"({"objects": [{"name": "Cat", "components": [
        {"type": "SpriteRenderer", "sprite": "cat"},
        {"type": "Animator", "rules": )" +
           rules + R"(}],
      "children": [{"name": "Pearl"}, {"name": "Lid", "components": [
        {"type": "SpriteRenderer", "sprite": "lid"}]}]}]})";
  }
  // Neither lookup is checked for null, so the path must lead to an object with a SpriteRenderer.
  const Sprite* SpriteOf(const std::string& path) {
    return engine().world().FindPath(path)->GetComponent<SpriteRenderer>()->sprite;
  }
};

TEST_F(AnimatorTest, ParametersSwapSpritesAndShowObjects) {
  // The first rule has no "target" and so changes the Animator's own sprite. The second does two
  // things with one parameter: it shows Pearl and swaps the sprite of Lid.
  WriteScene("cat", CatScene(R"([{"param": "Eat", "true": "cat_eat", "false": "cat"},
      {"param": "Open", "show": "Cat/Pearl", "target": "Cat/Lid", "true": "lid_up",
       "false": "lid"}])"));
  Start();
  engine().LoadSceneNow("cat");
  auto* animator = engine().world().Find("Cat")->GetComponent<Animator>();
  GameObject* pearl = engine().world().FindPath("Cat/Pearl");
  // Every parameter starts false, and the rules show it from the start.
  EXPECT_FALSE(pearl->activeSelf());
  EXPECT_EQ(SpriteOf("Cat")->name, "cat");

  animator->SetBool("Eat", true);
  EXPECT_TRUE(animator->GetBool("Eat"));
  EXPECT_EQ(SpriteOf("Cat")->name, "cat_eat");
  // Setting one parameter must leave the rules of the others alone.
  EXPECT_FALSE(pearl->activeSelf());

  animator->SetBool("Open", true);
  EXPECT_TRUE(pearl->activeSelf());
  EXPECT_EQ(SpriteOf("Cat/Lid")->name, "lid_up");
  EXPECT_EQ(SpriteOf("Cat")->name, "cat_eat");

  // Buttons and the driver reach it through its method table.
  const MethodInfo* set = animator->type().FindMethod("SetBool");
  ASSERT_NE(set, nullptr);
  // The JSON array holds the arguments in order, so this is SetBool("Eat", false).
  set->call(*animator, Json::array({"Eat", false}), engine().live());
  EXPECT_EQ(SpriteOf("Cat")->name, "cat");
  // Reading a parameter that no rule names gives false and is not an error.
  EXPECT_FALSE(animator->GetBool("Unknown"));
}

TEST_F(AnimatorTest, AHeldRuleShowsAOneFrameParameterForItsHoldTime) {
  WriteScene("cat", CatScene(R"([{"param": "snap", "true": "cat_eat", "false": "cat",
                                  "hold": 0.3}])"));
  Start();
  engine().LoadSceneNow("cat");
  auto* animator = engine().world().Find("Cat")->GetComponent<Animator>();
  Frames(1);
  animator->SetBool("snap", true);
  Frames(1);
  animator->SetBool("snap", false);
  // The parameter is false again, but the hold time keeps its true sprite up.
  EXPECT_EQ(SpriteOf("Cat")->name, "cat_eat");
  Frames(15);  // 0.25 s
  EXPECT_EQ(SpriteOf("Cat")->name, "cat_eat");
  // At 60 frames a second, 15 frames are 0.25 s and 20 are 0.33 s, so the 0.3 s hold ends within
  // these five.
  Frames(5);
  EXPECT_EQ(SpriteOf("Cat")->name, "cat");
}

TEST_F(AnimatorTest, BadRulesStopTheLoadNamingTheFault) {
  struct Case {
    const char* rules;
    const char* expected;
  };
  // The faults are, in order, no parameter, half a sprite pair, no effect, an unknown field, a
  // sprite without a file and a path without an object.
  const std::vector<Case> cases = {
      {R"([{"true": "cat_eat", "false": "cat"}])", "needs a \"param\""},
      {R"([{"param": "Eat", "true": "cat_eat"}])", "needs both a \"true\" and a \"false\""},
      {R"([{"param": "Eat"}])", "neither swaps a sprite nor shows an object"},
      {R"([{"param": "Eat", "when": 1}])", "has no \"when\""},
      {R"([{"param": "Eat", "true": "nope", "false": "cat"}])", "nope.svg"},
      {R"([{"param": "Eat", "show": "Cat/Nobody"}])", "no object at path \"Cat/Nobody\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules);
    WriteScene("cat", CatScene(c.rules));
    Start();
    try {
      engine().LoadSceneNow("cat");
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      const std::string what = e.what();
      // The message has to say where the fault is as well as what it is.
      EXPECT_NE(what.find("Animator.rules"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace gm::test
