/*
 * Converts calendar readings to a count of seconds since 1970 and back, so differences and shifts
 * become plain integer arithmetic. Formatting and parsing walk a pattern with the same token
 * table, which keeps the two in step. Parsing checks the finished reading, whereas the arithmetic
 * takes its fields as given.
 */
#include "platform/DateTime.h"

#include <array>

namespace orchard {

namespace {

constexpr int64_t secondsPerDay = 86400;

struct PatternToken {
    std::string_view text;
    int LocalDateTime::*field;
};

// Case tells the tokens apart: MM is the month and mm the minute.
constexpr std::array<PatternToken, 6> patternTokens{{
    {"yyyy", &LocalDateTime::year},
    {"MM", &LocalDateTime::month},
    {"dd", &LocalDateTime::day},
    {"HH", &LocalDateTime::hour},
    {"mm", &LocalDateTime::minute},
    {"ss", &LocalDateTime::second},
}};

// Near the end of the pattern substr returns a shorter piece, which matches no longer token. The
// position must not lie past the end, or substr throws.
const PatternToken* tokenAt(std::string_view pattern, std::size_t position) {
    for (const PatternToken& token : patternTokens) {
        if (pattern.substr(position, token.text.size()) == token.text) {
            return &token;
        }
    }
    return nullptr;
}

// C++ division rounds towards zero, which would put times before 1970 on the wrong day. For -1 /
// 86400 the quotient is 0 with remainder -1, so this gives -1. The divisor must be positive.
int64_t floorDivide(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Days since 1970-01-01. Counting in 400-year eras, each exactly 146097 days long, with years
// starting in March so the leap day falls at the end of the year.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    // January and February belong to the year that began the March before.
    year -= month <= 2 ? 1 : 0;
    int64_t era = floorDivide(year, 400);
    int64_t yearOfEra = year - era * 400;
    // The fraction yields the days before each month counted from March: 0 for March, 155 / 5 = 31
    // for April and 308 / 5 = 61 for May.
    int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the number of days from 0000-03-01, where era 0 starts, to 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

LocalDateTime civilFromDays(int64_t days) {
    days += 719468;
    int64_t era = floorDivide(days, 146097);
    int64_t dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365. The last term matters only on an era's final
    // day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula above: day 30 gives 152 / 153 = 0, March, and day 31 gives 157 /
    // 153 = 1, April.
    int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    LocalDateTime date;
    date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

int64_t secondsSinceEpoch(const LocalDateTime& time) {
    return daysFromCivil(time.year, time.month, time.day) * secondsPerDay + int64_t{time.hour} * 3600 +
           int64_t{time.minute} * 60 + time.second;
}

void appendPadded(std::string& out, int value, std::size_t width) {
    // Widened first, because the lowest int has no positive counterpart in an int.
    int64_t magnitude = value;
    if (magnitude < 0) {
        out += '-';
        magnitude = -magnitude;
    }
    std::string digits = std::to_string(magnitude);
    // The width is a minimum and excludes the sign: -5 at width 4 becomes -0005, and a five-digit
    // year is written in full.
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

// Reads exactly count ASCII digits at position.
std::optional<int> readDigits(std::string_view text, std::size_t position, std::size_t count) {
    if (position + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (char digit : text.substr(position, count)) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
    }
    return value;
}

} // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        // No day is within a length of 0, so a bad month cannot yield a valid date.
        return 0;
    }
    return (month == 2 && isLeapYear(year)) ? 29 : lengths[month - 1];
}

bool isValid(const LocalDateTime& time) {
    return time.month >= 1 && time.month <= 12 && time.day >= 1 &&
           time.day <= daysInMonth(time.year, time.month) && time.hour >= 0 && time.hour <= 23 &&
           time.minute >= 0 && time.minute <= 59 && time.second >= 0 && time.second <= 59;
}

int64_t secondsBetween(const LocalDateTime& a, const LocalDateTime& b) {
    return secondsSinceEpoch(b) - secondsSinceEpoch(a);
}

LocalDateTime addSeconds(const LocalDateTime& time, int64_t seconds) {
    int64_t total = secondsSinceEpoch(time) + seconds;
    // One second before 1970-01-01 00:00:00 is total -1: day -1 and second 86399, which is
    // 1969-12-31 23:59:59.
    int64_t days = floorDivide(total, secondsPerDay);
    int64_t secondOfDay = total - days * secondsPerDay;
    LocalDateTime result = civilFromDays(days);
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay / 60 % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    return result;
}

std::string formatDateTime(const LocalDateTime& time, std::string_view pattern) {
    std::string out;
    std::size_t position = 0;
    while (position < pattern.size()) {
        if (const PatternToken* token = tokenAt(pattern, position)) {
            appendPadded(out, time.*token->field, token->text.size());
            position += token->text.size();
        } else {
            out += pattern[position];
            ++position;
        }
    }
    return out;
}

std::optional<LocalDateTime> parseDateTime(std::string_view text, std::string_view pattern) {
    LocalDateTime time;
    std::size_t textPosition = 0;
    std::size_t patternPosition = 0;
    while (patternPosition < pattern.size()) {
        if (const PatternToken* token = tokenAt(pattern, patternPosition)) {
            std::optional<int> value = readDigits(text, textPosition, token->text.size());
            if (!value) {
                return std::nullopt;
            }
            time.*token->field = *value;
            textPosition += token->text.size();
            patternPosition += token->text.size();
        } else {
            if (textPosition >= text.size() || text[textPosition] != pattern[patternPosition]) {
                return std::nullopt;
            }
            ++textPosition;
            ++patternPosition;
        }
    }
    // Leftover text is refused, and so is a date such as 2024-02-30, whose digits read well but
    // which does not exist.
    if (textPosition != text.size() || !isValid(time)) {
        return std::nullopt;
    }
    return time;
}

} // namespace orchard
