/*
 * Skips the question once its key exists, whatever value it holds.
 */
#include "game/menus/front/MenuAskAge.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"

namespace gm {

void MenuAskAge::Start() {
  if (engine().store().Has(MyConstant::keyFirstTimeAskAge))
    engine().LoadScene(names::kMainMenuScene);
}

void MenuAskAge::OpenScene(std::string name) {
  // Saved before leaving, so that the next Start finds the key.
  engine().store().SetInt(MyConstant::keyFirstTimeAskAge, 1);
  engine().LoadScene(std::move(name));
}

}  // namespace gm
