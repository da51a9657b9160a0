/*
 * Sets the localization language as the component wakes, turning the saved index, or the device's
 * default while none is chosen, into a culture code.
 */
#include "game/menus/play/GameLanguage.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"
#include "game/menus/play/LanguageTable.h"

namespace gm {

bool LanguageNotChosenYet(const KeyValueStore& store) {
  return store.GetInt(MyConstant::Key_Language) == 0 && !store.Has(MyConstant::Key_LanguageChosen);
}

void GameLanguage::Awake() {
  const KeyValueStore& store = engine().store();
  const int index = LanguageNotChosenYet(store)
                        ? DefaultLanguageIndex(engine().platform().systemLanguage)
                        : store.GetInt(MyConstant::Key_Language);
  const std::string_view code = CultureCodeOf(index);
  // An index outside the table gives an empty code, which leaves the language unchanged.
  if (!code.empty()) engine().localization().SetLanguage(code);
}

}  // namespace gm
