#pragma once

#include <cstdint>
#include <optional>

namespace gm {

class Clock;
class KeyValueStore;
class Log;

// How a check writes keyDayLastPlay when the key is missing.
enum class FirstWrite { kUsPattern, kGeneral };

// The time part of an offline-earnings check. Reads keyDayLastPlay (writing now there first when
// it is missing) and returns the whole minutes since then once at least one has passed, renewing
// the stored time with now. Otherwise the stored time stays as it is, so short absences add up
// and a clock set back earns nothing until it has passed the stored time again. A stored text
// that cannot be read is logged and replaced by now, and earns nothing.
std::optional<std::int64_t> ClaimAwayMinutes(KeyValueStore& store, const Clock& clock,
                                             FirstWrite firstWrite, Log& log);

// minutes × rate, the minutes first capped at `ceiling` when there is one; saturates at the
// 32-bit limits.
std::int32_t OfflineOffer(std::int64_t minutes, std::int32_t rate,
                          std::optional<std::int64_t> ceiling);

}  // namespace gm
