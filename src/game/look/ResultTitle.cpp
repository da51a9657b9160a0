/*
 * Chooses the result title's text key from the amount written in the panel's coin text. Each
 * LateUpdate compares that text with the last one seen, and only a change goes on through
 * CountUp::FindNumber and KeyFor to SetKey. Start has to find the Text on this same object first,
 * or LateUpdate does nothing.
 */
#include "game/look/ResultTitle.h"

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/levels/GamePlayScript.h"
#include "game/look/CountUp.h"

namespace gm {

void ResultTitle::Describe(TypeBuilder<ResultTitle>& t) {
  t.field("coinText", &ResultTitle::coinText)
      .field("gamePlay", &ResultTitle::gamePlay)
      .field("keyNothing", &ResultTitle::keyNothing)
      .field("keyLoss", &ResultTitle::keyLoss)
      .field("keyLossBomb", &ResultTitle::keyLossBomb)
      .field("keyLossDuck", &ResultTitle::keyLossDuck)
      .field("keyGood", &ResultTitle::keyGood)
      .field("keyGreat", &ResultTitle::keyGreat)
      .field("greatShare", &ResultTitle::greatShare)
      .priority(100);  // after the menu has written the amount
}

void ResultTitle::Start() { title_ = gameObject().GetComponent<Text>(); }

std::string_view ResultTitle::KeyFor(long long coins, int goal, LossCause cause) const {
  if (coins < 0) {
    // An empty bomb or duck key falls through to the general loss key.
    if (cause == LossCause::kBomb && !keyLossBomb.empty()) return keyLossBomb;
    if (cause == LossCause::kDuck && !keyLossDuck.empty()) return keyLossDuck;
    return keyLoss;
  }
  if (coins == 0) return keyNothing;
  // With a goal of 70 and a share of 0.25 the mark is 17.5, so 18 coins are great and 17 are good.
  // A goal of 0 or less can't give a great catch.
  if (goal > 0 && static_cast<float>(coins) >= greatShare * static_cast<float>(goal)) {
    return keyGreat;
  }
  return keyGood;
}

void ResultTitle::LateUpdate() {
  if (!title_ || !coinText) return;
  if (shown_ && coinText->text == seen_) return;
  seen_ = coinText->text;
  shown_ = true;
  const CountUp::Number n = CountUp::FindNumber(seen_);
  // seen_ is already updated, so a text without a number keeps the old title and isn't searched
  // again until it changes.
  if (!n.found) return;
  const auto* play = gamePlay ? gamePlay->GetComponent<GamePlayScript>() : nullptr;
  const std::string_view key =
      play ? KeyFor(n.value, play->scoreMax, play->cast.worstLoss()) : KeyFor(n.value, 0, {});
  if (!key.empty() && key != title_->key) title_->SetKey(key);
}

}  // namespace gm
