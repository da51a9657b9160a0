/*
 * Start records the colours of the texts and images below the card, and LateUpdate multiplies them
 * by the card's tint when that changes. Starting from the recorded colours each time keeps
 * successive tints from compounding.
 */
#include "game/look/TintedLabels.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gm {

void TintedLabels::Describe(TypeBuilder<TintedLabels>& /*t*/) {}

void TintedLabels::Start() {
  card_ = gameObject().GetComponent<Image>();
  // Only children are gathered: the card's own image is the source of the tint and must not be
  // tinted by it.
  for (GameObject* child : gameObject().children()) Gather(*child);
}

// Inactive parts too: a hint shown later is greyed like the rest.
void TintedLabels::Gather(GameObject& object) {
  if (auto* text = object.GetComponent<Text>()) parts_.push_back({text, nullptr, text->color});
  if (auto* image = object.GetComponent<Image>()) {
    parts_.push_back({nullptr, image, image->color});
  }
  for (GameObject* child : object.children()) Gather(*child);
}

void TintedLabels::LateUpdate() {
  if (!card_) return;
  Color tint = card_->color;
  if (const auto* button = gameObject().GetComponent<Button>()) {
    const Color& b = button->currentTint();
    tint = {tint.r * b.r, tint.g * b.g, tint.b * b.b, 1};
  }
  tint.a = 1;
  // applied_ starts out white, so an untinted card leaves its parts alone.
  if (tint.r == applied_.r && tint.g == applied_.g && tint.b == applied_.b) return;
  applied_ = tint;
  for (const Part& p : parts_) {
    const Color c{p.base.r * tint.r, p.base.g * tint.g, p.base.b * tint.b, 0};
    // The part's present alpha is kept, so a fade set elsewhere survives.
    if (p.text) p.text->color = {c.r, c.g, c.b, p.text->color.a};
    if (p.image) p.image->color = {c.r, c.g, c.b, p.image->color.a};
  }
}

}  // namespace gm
