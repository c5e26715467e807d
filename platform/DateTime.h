#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orchard {

// A wall-clock reading as the player sees it. There are no time zones here: daily rewards and
// timers work in the player's local time, and arithmetic treats every day as 86400 seconds on the
// proleptic Gregorian calendar.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Members are declared from most to least significant, so member-wise order is time order.
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// True when every field names a real moment: month 1-12, a day the month has, 00:00:00-23:59:59.
bool isValid(const LocalDateTime& time);

// Seconds from a to b: positive when b is later.
int64_t secondsBetween(const LocalDateTime& a, const LocalDateTime& b);

// Moves a valid time by any number of seconds, either way, across days, months and years.
LocalDateTime addSeconds(const LocalDateTime& time, int64_t seconds);

// Patterns use the tokens yyyy, MM, dd, HH, mm and ss; every other character stands for itself,
// e.g. "yyyy-MM-dd HH:mm:ss" or "MM/dd/yyyy HH:mm:ss".
std::string formatDateTime(const LocalDateTime& time, std::string_view pattern);

// The reverse of formatDateTime. Every token takes exactly its width in digits, literals must match,
// the whole text must be used and the result must be a valid time. Fields the pattern leaves out
// keep their LocalDateTime defaults.
std::optional<LocalDateTime> parseDateTime(std::string_view text, std::string_view pattern);

// Where the game asks for the current time, so tests can choose it.
class DateTimeSource {
public:
    virtual ~DateTimeSource() = default;
    virtual LocalDateTime now() const = 0;
};

// A clock that only moves when told to.
class FixedDateTime : public DateTimeSource {
public:
    explicit FixedDateTime(const LocalDateTime& start) : current(start) {}

    LocalDateTime now() const override { return current; }
    void set(const LocalDateTime& time) { current = time; }
    void advance(int64_t seconds) { current = addSeconds(current, seconds); }

private:
    LocalDateTime current;
};

} // namespace orchard
