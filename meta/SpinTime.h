#pragma once

#include "platform/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace orchard {

class Engine;

// The start of the lucky spin's wait lives under "time" as text such as "12/23/2026 9:05:07 PM".
namespace spinTime {

// Long past, so that a wait measured from it is over.
inline constexpr const char* defaultText = "4/5/2016 0:00:01 PM";
inline constexpr int waitSeconds = 86400;

std::string format(const LocalDateTime& time);
// Month, day and hour without leading zeros, minutes and seconds with two digits, AM or PM.
// An hour of 12 (or 0) AM is midnight's hour, 12 (or 0) PM noon's.
std::optional<LocalDateTime> parse(std::string_view text);

// The stored start of the wait. An empty value is first replaced by the default. A value that
// cannot be read, or that lies more than a day ahead of the clock (the clock was set back), starts
// a fresh wait now and says so in the log: the player never gets a free spin out of it.
LocalDateTime read(Engine& engine);
// The wait starts now.
void storeNow(Engine& engine);
// The wait is over.
void storeDefault(Engine& engine);

} // namespace spinTime

} // namespace orchard
