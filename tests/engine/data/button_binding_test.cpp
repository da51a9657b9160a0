/*
 * Loads scenes whose Button carries onClick bindings and checks them from both ends: good bindings
 * run on a click, bad ones fail during the load, before there is a button to click. Scene writes
 * the file, Start brings up the engine, and LoadSceneNow reads the bindings.
 */
#include <gtest/gtest.h>

#include "engine/data/data_error.h"
#include "engine/probe.h"
#include "engine/ui/button.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

class ButtonBindings : public EngineFixture {
 protected:
  void RegisterTypes(TypeRegistry& types) override { RegisterProbes(types); }
  void Scene(const std::string& onClick) {
    // onClick is pasted in as raw JSON, so a test can pass malformed bindings unchanged.
    WriteScene("s", R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]},
      {"name": "B", "components": [{"type": "Button", "onClick": )" +
                        onClick + "}]}]}");
  }
};

TEST_F(ButtonBindings, BindingsCallTheirMethodWithTheirArguments) {
  Scene(R"([{"object": "P", "component": "Probe", "method": "Ping"},
             {"object": "P", "component": "Probe", "method": "Bump", "args": [5]}])");
  Start().LoadSceneNow("s");
  Frames(1);
  ASSERT_TRUE(engine().world().Find("B")->GetComponent<Button>()->Click());
  // 1 from Ping plus the 5 passed to Bump; a skipped call or a lost argument changes the sum.
  EXPECT_EQ(engine().world().Find("P")->GetComponent<Probe>()->pings, 6);
}

TEST_F(ButtonBindings, ArgumentsThatDoNotFitTheMethodStopTheLoad) {
  const char* cases[] = {
      R"([{"object": "P", "component": "Probe", "method": "Bump"}])",
      R"([{"object": "P", "component": "Probe", "method": "Bump", "args": ["five"]}])",
      R"([{"object": "P", "component": "Probe", "method": "Ping", "args": [1]}])",
      R"([{"object": "P", "component": "Probe", "method": "Nope"}])",
      R"([{"object": "P", "component": "Probe", "method": "Ping", "extra": 1}])",
  };
  for (const char* c : cases) {
    Scene(c);
    Start();
    EXPECT_THROW(engine().LoadSceneNow("s"), DataError) << c;
  }
}

}  // namespace
}  // namespace gm::test
