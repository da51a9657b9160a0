#pragma once

namespace gm {

class CMenuPlayScript;

// The coins-while-away offer of the play scene: checked once at start-up, after the upgrade
// panel has opened, and collected by the popup's two buttons. It works on the menu's own
// popup fields (offlineEarnUI, textScore) and returns through the menu's ShowWin.
//
// Implemented by a component on the play menu's object; the menu finds it there at start-up.
// Until that component is written and placed, the play scene makes no offer (no coins are
// credited on its behalf).
class OfflineEarnings {
 public:
  virtual ~OfflineEarnings() = default;
  virtual void CheckOfflineEarn(CMenuPlayScript& menu) = 0;
  virtual void ClickCollectEarnOffline(CMenuPlayScript& menu) = 0;
  virtual void ClickCollectDoubleEarnOffline(CMenuPlayScript& menu) = 0;
};

}  // namespace gm
