/*
 * Once per late update, one open panel keeps the screen and the others are hidden and remembered
 * until it closes.
 */
#include "game/menus/play/PanelQueue.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace gm {

void PanelQueue::Describe(TypeBuilder<PanelQueue>& t) {
  t.field("panels", &PanelQueue::panels).priority(200);  // after everything that opens one
}

bool PanelQueue::waiting(const GameObject* panel) const {
  return std::find(waiting_.begin(), waiting_.end(), panel) != waiting_.end();
}

void PanelQueue::LateUpdate() {
  // Done first, so a waiting panel can take the freed place in this same pass.
  if (shown_ && !shown_->activeSelf()) shown_ = nullptr;
  for (GameObject* panel : panels) {
    if (!panel || panel == shown_) continue;
    const bool opened = panel->activeSelf();
    if (!opened && !waiting(panel)) continue;
    if (!shown_) {
      shown_ = panel;
      std::erase(waiting_, panel);
      if (!opened) panel->SetActive(true);
      continue;
    }
    if (opened) panel->SetActive(false);
    // Once hidden, the panel looks closed on the next pass; only this entry brings it back.
    if (!waiting(panel)) waiting_.push_back(panel);
  }
}

}  // namespace gm
