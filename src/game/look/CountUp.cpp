/*
 * Watches the true text and animates a second one towards it. When the true text changes,
 * LateUpdate parses the number shown and the new one, then counts between them with Show, which
 * puts each value into the new wording. Text without a number, or with the same number, is copied
 * over at once. `seen_` is the last true text handled and the template for what is shown.
 */
#include "game/look/CountUp.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/core/MoneyText.h"

namespace gm {

void CountUp::Describe(TypeBuilder<CountUp>& t) {
  t.field("display", &CountUp::display)
      .field("seconds", &CountUp::seconds)
      .field("delay", &CountUp::delay)
      .field("bump", &CountUp::bump);
}

namespace {

// The cast matters: isdigit is undefined for negative char values, which the bytes of U+2212 can
// be.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The length of a minus sign ending just before `at`, or 0.
std::size_t MinusBefore(std::string_view text, std::size_t at) {
  if (at >= 1 && text[at - 1] == '-') return 1;
  if (at >= kMinusSign.size() &&
      text.substr(at - kMinusSign.size(), kMinusSign.size()) == kMinusSign) {
    return kMinusSign.size();
  }
  return 0;
}
}  // namespace

// Finds the digits first, then widens to the left over '$' and a minus sign. In "a -$61 b" the
// digits start at 4, '$' moves the start to 3 and the minus to 2, giving value -61, at 2, length
// 4.
CountUp::Number CountUp::FindNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !IsDigit(text[i])) ++i;
  if (i == text.size()) return {};
  Number n;
  n.found = true;
  std::size_t end = i;
  // The bound stops at 13 digits at most, so the value cannot overflow.
  while (end < text.size() && IsDigit(text[end]) && n.value < 1'000'000'000'000LL) {
    n.value = n.value * 10 + (text[end] - '0');
    ++end;
  }
  std::size_t start = i;
  n.money = start >= 1 && text[start - 1] == '$';
  if (n.money) --start;
  if (const std::size_t minus = MinusBefore(text, start)) {
    start -= minus;
    n.value = -n.value;
  }
  n.at = start;
  n.length = end - start;
  return n;
}

std::string CountUp::Write(long long value, const Number& like) {
  return like.money ? MoneyText(value) : std::to_string(value);
}

void CountUp::Start() {
  truth_ = gameObject().GetComponent<Text>();
  if (!truth_) return;
  // Made invisible by alpha alone, so the component stays and its text can still be read.
  truth_->color.a = 0;
  seen_ = truth_->text;
  if (display) display->text = seen_;
}

void CountUp::LateUpdate() {
  if (!truth_ || !display) return;
  if (truth_->text != seen_) {
    // Read from the display, not from `seen_`: a change in the middle of a count goes on from the
    // number now showing.
    const Number old = FindNumber(display->text);
    const Number now = FindNumber(truth_->text);
    seen_ = truth_->text;
    // `seconds > 0` also guards the division by it below.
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
  // Fast at first, slowing to the end. From 100 to 200, t = 0.5 gives eased 0.75 and shows 175,
  // while the scale peaks at 1 + bump.
  const float eased = 1 - (1 - t) * (1 - t);
  Show(from_ + std::llround(static_cast<double>(to_ - from_) * eased));
  const float grow = 1 + bump * std::sin(3.14159265f * t);
  display->transform().SetLocalScale(Vec3(grow, grow, 1));
  if (t >= 1) {
    counting_ = false;
    // Ends on the exact text as written, whatever format Write gives.
    display->text = seen_;
  }
}

void CountUp::Show(long long value) {
  const Number now = FindNumber(seen_);
  if (!now.found) {
    display->text = seen_;
    return;
  }
  std::string shown = seen_;
  shown.replace(now.at, now.length, Write(value, now));
  display->text = std::move(shown);
}

}  // namespace gm
