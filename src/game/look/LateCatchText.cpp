/*
 * Takes the cast's value once play has ended, or 0 before that, and rewrites the text only when it
 * differs from the value last shown.
 */
#include "game/look/LateCatchText.h"

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/core/MoneyText.h"
#include "game/levels/GamePlayScript.h"

namespace gm {

void LateCatchText::Describe(TypeBuilder<LateCatchText>& t) {
  t.field("gamePlay", &LateCatchText::gamePlay);
}

void LateCatchText::Start() {
  text_ = gameObject().GetComponent<Text>();
  // Cleared to match `shown_` at 0: LateUpdate skips an unchanged value, so any text set
  // beforehand would otherwise stay.
  if (text_) text_->text.clear();
}

void LateCatchText::LateUpdate() {
  const auto* play = gamePlay ? gamePlay->GetComponent<GamePlayScript>() : nullptr;
  if (!text_ || !play) return;
  const std::int32_t value = play->ended() ? play->cast.Value(engine().store()) : 0;
  if (value == shown_) return;
  shown_ = value;
  text_->text = value == 0 ? std::string() : MoneyChangeText(value);
}

}  // namespace gm
