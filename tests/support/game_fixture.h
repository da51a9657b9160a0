#pragma once

#include "game/register_game_types.h"
#include "support/engine_fixture.h"

namespace gm::test {

// An engine with every game component type registered.
class GameFixture : public EngineFixture {
 protected:
  void RegisterTypes(TypeRegistry& types) override { RegisterGameTypes(types); }
};

}  // namespace gm::test
