#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/platform/input.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"
#include "support/game_fixture.h"

namespace gm::test {

// Front-end tests: fixture scenes over a data folder that holds the game's links and English
// texts, or the game's own scenes (useGameData).
class FrontFixture : public GameFixture {
 protected:
  void CopyFrontData() { CopyGameData({"lang", "game.json"}); }

  KeyValueStore& store() { return engine().store(); }
  World& world() { return engine().world(); }
  GameObject& At(const std::string& path) {
    GameObject* o = world().FindPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
  std::string TextOf(const std::string& path) { return At(path).GetComponent<Text>()->text; }

  // A method from the type table, as a scene binding or the driver would call it.
  Json Call(const std::string& object, const std::string& component, const std::string& method,
            Json args = Json::array()) {
    Component* c = At(object).FindComponent(component);
    if (!c) throw std::runtime_error(object + " has no " + component);
    return c->type().FindMethod(method)->call(*c, args, engine().live());
  }

  // A tap as a finger makes it: down and up at the middle of what is drawn at `path`.
  // Returns false when the tap met no button there.
  bool Tap(const std::string& path) {
    UiRaycaster raycaster(engine());
    const auto rect = raycaster.RectOf(At(path));
    if (!rect) return false;
    const Vec2 at = rect->center();
    if (raycaster.ButtonAt(at) != At(path).GetComponent<Button>()) return false;
    engine().input().Feed(0, TouchPhase::kBegan, at);
    Frames(1);
    engine().input().Feed(0, TouchPhase::kEnded, at);
    Frames(1);
    return true;
  }
};

}  // namespace gm::test
