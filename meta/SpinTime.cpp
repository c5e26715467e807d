/*
 * Keeps the start of the lucky spin's wait as text in the preferences and turns it back into a
 * time. read is the way in: it fills an empty value with the default, parses what is stored and
 * restarts the wait when the result cannot be used. format and parse must agree on the layout,
 * because storeNow writes with the one and read relies on the other.
 */
#include "meta/SpinTime.h"

#include "meta/Data.h"
#include "platform/Engine.h"

#include <charconv>

namespace orchard::spinTime {

namespace {

constexpr int64_t aheadAllowed = 86400;

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Reads digits up to `stop` (or the end), at least one and at most `widest`, and moves past them
// and past the stop character.
std::optional<int> number(std::string_view& text, char stop, size_t widest) {
    // From "9:05:07 PM" with ':' as the stop this returns 9 and leaves "05:07 PM". On failure the
    // text is not moved.
    const size_t end = stop == '\0' ? text.size() : text.find(stop);
    if (end == std::string_view::npos || end == 0 || end > widest) {
        return std::nullopt;
    }
    int value = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + end, value);
    // from_chars stops at the first character that is no digit, so "1x" is caught by comparing
    // where it stopped.
    if (error != std::errc{} || last != text.data() + end) {
        return std::nullopt;
    }
    text.remove_prefix(stop == '\0' ? end : end + 1);
    return value;
}

std::optional<int> hourOfDay(int hour, std::string_view half) {
    if (hour < 0 || hour > 12 || (half != "AM" && half != "PM")) {
        return std::nullopt;
    }
    // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12
    // and 9 PM gives 21.
    return hour % 12 + (half == "PM" ? 12 : 0);
}

} // namespace

std::string format(const LocalDateTime& time) {
    // The reverse of hourOfDay: 0 and 12 both show as 12, and 21 shows as 9.
    const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    return std::to_string(time.month) + "/" + std::to_string(time.day) + "/" + std::to_string(time.year) +
           " " + std::to_string(hour) + ":" + twoDigits(time.minute) + ":" + twoDigits(time.second) +
           (time.hour < 12 ? " AM" : " PM");
}

std::optional<LocalDateTime> parse(std::string_view text) {
    const auto month = number(text, '/', 2);
    const auto day = number(text, '/', 2);
    const auto year = number(text, ' ', 4);
    const auto hour = number(text, ':', 2);
    const auto minute = number(text, ':', 2);
    const auto second = number(text, ' ', 2);
    // After the seconds and their space, exactly the two letters of AM or PM may remain.
    if (!month || !day || !year || !hour || !minute || !second || text.size() != 2) {
        return std::nullopt;
    }
    const auto dayHour = hourOfDay(*hour, text);
    if (!dayHour) {
        return std::nullopt;
    }
    const LocalDateTime time{*year, *month, *day, *dayHour, *minute, *second};
    if (!isValid(time)) {
        return std::nullopt;
    }
    return time;
}

LocalDateTime read(Engine& engine) {
    PrefsStore& prefs = engine.prefs();
    if (prefs.getString(Data::keyDateTime).empty()) {
        storeDefault(engine);
    }
    const std::string stored = prefs.getString(Data::keyDateTime);
    const LocalDateTime now = engine.dateTime().now();
    const auto start = parse(stored);
    // A start a few hours ahead of the clock is still returned as stored; only one over 86400
    // seconds ahead is replaced.
    if (start && secondsBetween(now, *start) <= aheadAllowed) {
        return *start;
    }
    engine.log().write("Spin wait start \"" + stored + "\" " +
                       (start ? "is ahead of the clock" : "unreadable") + "; the wait starts again now");
    storeNow(engine);
    return now;
}

void storeNow(Engine& engine) {
    engine.prefs().setString(Data::keyDateTime, format(engine.dateTime().now()));
}

void storeDefault(Engine& engine) {
    engine.prefs().setString(Data::keyDateTime, defaultText);
}

} // namespace orchard::spinTime
