/*
 * Compares the true text with the last one seen in each LateUpdate, and on a change starts a count
 * from the number on display to the new one. While counting, Show writes the running number into
 * the new text's wording. The last step puts back the true text itself, so the display ends
 * exactly as the game wrote it.
 */
#include "game/look/CountUp.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace gm {

void CountUp::Describe(TypeBuilder<CountUp>& t) {
  t.field("display", &CountUp::display)
      .field("seconds", &CountUp::seconds)
      .field("delay", &CountUp::delay)
      .field("bump", &CountUp::bump);
}

CountUp::Number CountUp::FindNumber(std::string_view text) {
  Number n;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A minus belongs to the number only when a digit follows directly: "-5" gives -5, but "- 5"
    // gives 5.
    const bool minus = text[i] == '-' && i + 1 < text.size() &&
                       std::isdigit(static_cast<unsigned char>(text[i + 1]));
    if (!minus && !std::isdigit(static_cast<unsigned char>(text[i]))) continue;
    std::size_t end = i + (minus ? 1 : 0);
    long long v = 0;
    // The limit is tested before each multiplication, so v stays below ten million million and
    // cannot overflow. Digits after that are left out of the length.
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) &&
           v < 1'000'000'000'000LL) {
      v = v * 10 + (text[end] - '0');
      ++end;
    }
    return {true, minus ? -v : v, i, end - i};
  }
  return n;
}

void CountUp::Start() {
  truth_ = gameObject().GetComponent<Text>();
  if (!truth_) return;
  truth_->color.a = 0;
  seen_ = truth_->text;
  if (display) display->text = seen_;
}

void CountUp::LateUpdate() {
  if (!truth_ || !display) return;
  if (truth_->text != seen_) {
    // Taken from the display, not the previous true text, so a change in mid-count goes on from
    // the number the player sees.
    const Number old = FindNumber(display->text);
    const Number now = FindNumber(truth_->text);
    seen_ = truth_->text;
    // With no number on either side, equal values or no duration there is nothing to count, and
    // the new text appears at once.
    if (old.found && now.found && old.value != now.value && seconds > 0) {
      from_ = old.value;
      to_ = now.value;
      age_ = 0;
      counting_ = true;
    } else {
      counting_ = false;
      display->text = seen_;
    }
  }
  if (!counting_) {
    display->transform().SetLocalScale(Vec3(1, 1, 1));
    return;
  }
  // Counts on while the game is paused, as the coins fly on.
  age_ += engine().time().unscaledDeltaTime;
  const float t = std::clamp((age_ - delay) / seconds, 0.0f, 1.0f);
  if (age_ < delay) {
    Show(from_);
    return;
  }
  const float eased = 1 - (1 - t) * (1 - t);
  // From 10 to 20 at t = 0.5, eased is 0.75 and 7.5 rounds to 8, so 18 is shown.
  Show(from_ + std::llround(static_cast<double>(to_ - from_) * eased));
  const float grow = 1 + bump * std::sin(3.14159265f * t);
  display->transform().SetLocalScale(Vec3(grow, grow, 1));
  if (t >= 1) {
    counting_ = false;
    display->text = seen_;
  }
}

void CountUp::Show(long long value) {
  // The number's place is looked up in the newest text: "$70" with a value of 35 becomes "$35".
  const Number now = FindNumber(seen_);
  if (!now.found) {
    display->text = seen_;
    return;
  }
  std::string shown = seen_;
  shown.replace(now.at, now.length, std::to_string(value));
  display->text = std::move(shown);
}

}  // namespace gm
