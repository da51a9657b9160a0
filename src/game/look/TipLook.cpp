/*
 * Fades a whole tree of texts and images together by scaling each one's own alpha with shown_.
 * Start gathers the parts and their alphas once; after that LateUpdate moves shown_ towards hidden
 * or visible, and Apply writes the result.
 */
#include "game/look/TipLook.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gm {

void TipLook::Describe(TypeBuilder<TipLook>& t) {
  t.field("hideWhile", &TipLook::hideWhile).field("fadeSeconds", &TipLook::fadeSeconds);
}

void TipLook::Gather(GameObject& object) {
  auto* text = object.GetComponent<Text>();
  auto* image = object.GetComponent<Image>();
  if (text) parts_.push_back({text, nullptr, text->color.a});
  if (image) parts_.push_back({nullptr, image, image->color.a});
  for (GameObject* child : object.children()) Gather(*child);
}

void TipLook::Start() {
  if (!gathered_) Gather(gameObject());
  gathered_ = true;
  shown_ = Hidden() ? 0 : 1;
  Apply();
}

void TipLook::OnEnable() {
  // Before Start has gathered the parts there is nothing to write to; Start sets the first state
  // itself.
  if (!gathered_) return;
  shown_ = Hidden() ? 0 : 1;
  Apply();
}

bool TipLook::Hidden() const {
  return std::any_of(hideWhile.begin(), hideWhile.end(),
                     [](const GameObject* o) { return o && o->activeInHierarchy(); });
}

void TipLook::LateUpdate() {
  const float goal = Hidden() ? 0.0f : 1.0f;
  if (shown_ == goal) return;
  // Unscaled time keeps the fade independent of the game's time scale. At 0.25 seconds, a frame of
  // 0.05 adds 0.2.
  const float step = fadeSeconds > 0 ? engine().time().unscaledDeltaTime / fadeSeconds : 1.0f;
  // Only showing is gradual; hiding drops to 0 in one frame.
  shown_ = goal > shown_ ? std::min(goal, shown_ + step) : goal;
  Apply();
}

void TipLook::Apply() {
  for (const Part& p : parts_) {
    if (p.text) p.text->color.a = p.alpha * shown_;
    if (p.image) p.image->color.a = p.alpha * shown_;
  }
}

}  // namespace gm
