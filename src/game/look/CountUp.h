#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Text;

// Shows a number text counting up (or down) to each new value instead of jumping there. The
// Text on this object keeps the true value, as the game wrote it, and is not drawn; `display`
// shows the count, with the same words around the number. `delay` lets flying coins arrive
// first; `bump` grows the display while it counts.
class CountUp : public Component {
 public:
  static constexpr std::string_view kTypeName = "CountUp";
  static void Describe(TypeBuilder<CountUp>& t);

  Text* display = nullptr;
  float seconds = 0.8f;
  float delay = 0;
  float bump = 0.15f;

  void Start() override;
  void LateUpdate() override;
  // Counting now (after the delay too).
  bool counting() const { return counting_; }

  // The first whole number in `text` and where it stands: digits with an optional minus sign
  // ("-" or U+2212), or an amount of money ("$61", "−$61").
  struct Number {
    bool found = false;
    long long value = 0;
    std::size_t at = 0;
    std::size_t length = 0;
    bool money = false;
  };
  static Number FindNumber(std::string_view text);
  // `value` written the way `like` was: as money or as a plain number.
  static std::string Write(long long value, const Number& like);

 private:
  Text* truth_ = nullptr;
  std::string seen_;
  long long from_ = 0;
  long long to_ = 0;
  float age_ = 0;
  bool counting_ = false;

  void Show(long long value);
};

}  // namespace gm
