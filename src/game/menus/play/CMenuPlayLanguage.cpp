/*
 * Keeps the play menu in the player's language. The stored index is the lasting choice;
 * SetLanguage turns it into a culture code for the localization service, whose notification
 * returns through OnChangeLanguage to redraw texts and list marks.
 */
#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/menus/play/GameLanguage.h"
#include "game/menus/play/LanguageTable.h"
#include "game/menus/play/PanelSteps.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

void CMenuPlayScript::BeginLanguage() {
  KeyValueStore& store = engine().store();
  myLanguage = engine().platform().systemLanguage;
  // Needs myLanguage set above, and must store the default before the index is read back below.
  if (LanguageNotChosenYet(store)) SetDefaultLanguage();
  localization = &engine().localization();
  // Subscribed before SetLanguage, so a notification raised by that first switch reaches this menu
  // too.
  languageToken_ = localization->Subscribe([this](Localization& service) {
    if (alive()) OnChangeLanguage(service);
  });
  SetLanguage(store.GetInt(MyConstant::Key_Language));
}

void CMenuPlayScript::OnDestroy() {
  // LateUpdate may have left the sea held for an open panel; the hold is let go with its owner.
  engine().lanes().Hold(kSeaTime, this, false);
  if (localization && languageToken_ != 0) localization->Unsubscribe(languageToken_);
  languageToken_ = 0;
}

void CMenuPlayScript::SetDefaultLanguage() {
  engine().store().SetInt(MyConstant::Key_Language, DefaultLanguageIndex(myLanguage));
}

void CMenuPlayScript::SetLanguage(int index) {
  const std::string_view code = CultureCodeOf(index);
  // An index without a culture code leaves the language as it is.
  if (code.empty()) return;
  engine().localization().SetLanguage(code);
}

void CMenuPlayScript::OnChangeLanguage(Localization& service) {
  if (textTutorial) textTutorial->text = service.Get("TextTutorialBegin");
  // The menu's own number texts follow too; keyed scene texts follow by themselves.
  ShowLevelText();
  SetUpgradeValueTexts();
  ShowLanguageMarks();
}

void CMenuPlayScript::ShowLanguageMarks() {
  const std::string& inUse = engine().localization().language();
  for (std::size_t i = 0; i < languageMarks.size(); ++i) {
    Show(languageMarks[i], CultureCodeOf(static_cast<int>(i)) == inUse);
  }
}

void CMenuPlayScript::ClickOpenLanguage() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
  ShowLanguageMarks();
  Show(popupLanguage, true);
}

void CMenuPlayScript::ClickCloseLanguage() { Show(popupLanguage, false); }

void CMenuPlayScript::ClickChooseLanguage(int index) {
  if (CultureCodeOf(index).empty()) return;
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
  {
    KeyValueStore& store = engine().store();
    KeyValueStore::Batch batch(store);
    store.SetInt(MyConstant::Key_Language, index);
    // Marks the index as picked from the list, which tells a chosen 0 from an unchosen one. Both
    // values go in one batch, closed before the language switches.
    store.SetInt(MyConstant::Key_LanguageChosen, 1);
  }
  SetLanguage(index);
  Show(popupLanguage, false);
}

}  // namespace gm
