#include "platform/native/SystemDateTime.h"

#include <algorithm>
#include <ctime>

namespace orchard {

LocalDateTime SystemDateTime::now() const {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // Only possible with a broken clock; the epoch keeps callers on a valid date.
        return LocalDateTime{};
    }
    LocalDateTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    // A leap second reads as :60, which nothing else in the game expects.
    time.second = std::min(local.tm_sec, 59);
    return time;
}

} // namespace orchard
