#include "game/menus/play/OfflineMinutes.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_time_text.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"

namespace gm {
namespace {
constexpr std::time_t kSecondsPerMinute = 60;
// Enough of a bad stored text to recognise it in the log.
constexpr std::size_t kLoggedChars = 40;

// The stored local time as a moment, or nullopt when it is no date the clock can place.
std::optional<std::time_t> StoredMoment(const std::string& text) {
  const std::optional<LocalDateTime> local = ParseDateTime(text);
  if (!local) return std::nullopt;
  const std::time_t moment = Clock::FromLocal(*local);
  if (moment == static_cast<std::time_t>(-1) && Clock::ToLocal(moment) != *local) {
    return std::nullopt;
  }
  return moment;
}
}  // namespace

std::optional<std::int64_t> ClaimAwayMinutes(KeyValueStore& store, const Clock& clock,
                                             FirstWrite firstWrite, Log& log) {
  const std::time_t now = clock.Now();
  const LocalDateTime nowLocal = Clock::ToLocal(now);
  if (!store.Has(MyConstant::keyDayLastPlay)) {
    store.SetString(MyConstant::keyDayLastPlay, firstWrite == FirstWrite::kUsPattern
                                                    ? FormatUsDateTime(nowLocal)
                                                    : FormatDateTime(nowLocal));
  }
  const std::string& stored = store.GetString(MyConstant::keyDayLastPlay);
  const std::optional<std::time_t> last = StoredMoment(stored);
  if (!last) {
    log.Line(fmt::format("OFFLINE: keyDayLastPlay \"{}\" is no date; it starts again from now",
                         stored.substr(0, kLoggedChars)));
    store.SetString(MyConstant::keyDayLastPlay, FormatDateTime(nowLocal));
    return std::nullopt;
  }
  // Truncated toward zero: 59 s is no minute, and a stored time ahead of now is none either.
  const std::int64_t minutes = (static_cast<std::int64_t>(now) - *last) / kSecondsPerMinute;
  if (minutes < 1) return std::nullopt;
  store.SetString(MyConstant::keyDayLastPlay, FormatDateTime(nowLocal));
  return minutes;
}

std::int32_t OfflineOffer(std::int64_t minutes, std::int32_t rate,
                          std::optional<std::int64_t> ceiling) {
  if (ceiling) minutes = std::min(minutes, *ceiling);
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  // minutes × rate would overflow 64 bits past about 4e9 minutes at the largest rate.
  if (rate != 0 && minutes > kMax)
    return rate > 0 ? static_cast<std::int32_t>(kMax) : static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(std::clamp(minutes * rate, kMin, kMax));
}

}  // namespace gm
