#pragma once

namespace gm {

class CMenuPlayScript;

// The play menu's language step at start-up: keep the device language, choose and store the
// default index when none is saved, subscribe to the service's language change (which fills
// the menu's textTutorial) and switch the service to the saved index. The subscription ends
// with the implementing component.
//
// Implemented by a component on the play menu's object; the menu finds it there at start-up.
// Until that component is written and placed, the menu leaves the language and the tutorial
// text as the scene has them.
class LanguageStep {
 public:
  virtual ~LanguageStep() = default;
  virtual void BeginLanguage(CMenuPlayScript& menu) = 0;
};

}  // namespace gm
