/*
 * The presence of one stored key, not its value, decides whether the question is skipped; an
 * answer writes it before loading the scene passed in.
 */
#include "game/menus/front/MenuAskAge.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"

namespace gm {

void MenuAskAge::Start() {
  if (engine().store().Has(MyConstant::keyFirstTimeAskAge)) engine().LoadScene("CBeginScene");
}

void MenuAskAge::OpenScene(std::string name) {
  engine().store().SetInt(MyConstant::keyFirstTimeAskAge, 1);
  engine().LoadScene(std::move(name));
}

}  // namespace gm
