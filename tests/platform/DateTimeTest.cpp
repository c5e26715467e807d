/*
 * Checks how LocalDateTime values are written as text, read back, shifted, subtracted and ordered,
 * and then the clock that a test can set by hand. Expected times come from at(), field by field,
 * so they don't rest on the parser being tested. Functions that undo one another are run against
 * each other: formatting against parsing, addSeconds against secondsBetween. An error in one of
 * the pair then shows as a mismatch.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace orchard {

// Lets failed comparisons show times as text; static keeps it out of other test files' way.
static void PrintTo(const LocalDateTime& time, std::ostream* out) {
    *out << formatDateTime(time, "yyyy-MM-dd HH:mm:ss");
}

namespace {

constexpr std::string_view isoPattern = "yyyy-MM-dd HH:mm:ss";

// Time parts left out mean midnight, so at(2024, 2, 1) is 2024-02-01 00:00:00. The fields go in as
// given, with no range check.
LocalDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return LocalDateTime{year, month, day, hour, minute, second};
}

TEST(DateTime, FormatsAndParsesBackThroughEachPattern) {
    struct Case {
        LocalDateTime time;
        std::string_view pattern;
        std::string_view text;
    };
    for (const Case& c : {
             // Characters that aren't a full field stand for themselves: the T in the fourth
             // pattern, the lone d and the brackets in the fifth. Year 987 must be padded to 0987,
             // and MM and mm differ by case alone.
             Case{at(2024, 3, 7, 9, 5, 1), isoPattern, "2024-03-07 09:05:01"},
             Case{at(2024, 12, 31, 23, 59, 59), "MM/dd/yyyy HH:mm:ss", "12/31/2024 23:59:59"},
             Case{at(987, 1, 1), isoPattern, "0987-01-01 00:00:00"},
             Case{at(2024, 2, 29, 13, 0, 0), "dd.MM.yyyyTHHmm", "29.02.2024T1300"},
             Case{at(2030, 6, 15, 8, 30, 0), "d [yyyy/MM/dd] HH:mm", "d [2030/06/15] 08:30"},
         }) {
        EXPECT_EQ(formatDateTime(c.time, c.pattern), c.text);
        EXPECT_EQ(parseDateTime(c.text, c.pattern), c.time) << c.text;
    }
}

TEST(DateTime, FieldsMissingFromThePatternKeepDefaults) {
    EXPECT_EQ(parseDateTime("2024-05-06", "yyyy-MM-dd"), at(2024, 5, 6));
    EXPECT_EQ(parseDateTime("10:20", "HH:mm"), at(1970, 1, 1, 10, 20));
}

TEST(DateTime, RejectsInvalidTexts) {
    // Up to "09:05: 1" the shape is wrong: the whole text must be used up, and a sign or space
    // can't take a digit's place. From "2024-13-01" on the shape is right and a value is out of
    // range, second 60 included.
    for (std::string_view text : {
             "",
             "2024-03-07",
             "2024-03-07 09:05:01 ",
             "2024-03-07 09:05:012",
             "2024/03/07 09:05:01",
             "2024-03-07T09:05:01",
             "2024-3-07 09:05:01",
             "2024-03-7 09:05:01",
             "24-03-07 09:05:01",
             "2024-0a-07 09:05:01",
             "2024-03-07 09:05:-1",
             "+024-03-07 09:05:01",
             "2024-03-07 09:05: 1",
             "2024-13-01 00:00:00",
             "2024-00-10 00:00:00",
             "2024-02-30 00:00:00",
             "2024-04-31 00:00:00",
             "2024-01-00 00:00:00",
             "2024-01-01 24:00:00",
             "2024-01-01 23:60:00",
             "2024-01-01 23:59:60",
         }) {
        // The quotes make an empty text or a trailing space visible in the failure message.
        EXPECT_EQ(parseDateTime(text, isoPattern), std::nullopt) << '"' << text << '"';
    }
}

TEST(DateTime, LeapYears) {
    EXPECT_TRUE(parseDateTime("2024-02-29 00:00:00", isoPattern));
    EXPECT_FALSE(parseDateTime("2023-02-29 00:00:00", isoPattern));
    EXPECT_TRUE(parseDateTime("2000-02-29 00:00:00", isoPattern));
    EXPECT_FALSE(parseDateTime("1900-02-29 00:00:00", isoPattern));
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    // A year dividing by 400 keeps its leap day and other centuries lose it, so 2000 has 366 days
    // and 1900 has 365.
    EXPECT_EQ(secondsBetween(at(2000, 1, 1), at(2001, 1, 1)), 366 * 86400);
    EXPECT_EQ(secondsBetween(at(1900, 1, 1), at(1901, 1, 1)), 365 * 86400);
}

TEST(DateTime, SecondsBetweenCrossesBoundaries) {
    struct Case {
        LocalDateTime from;
        LocalDateTime to;
        int64_t seconds;
    };
    for (const Case& c : {
             // 146097 days is 400 Gregorian years: 400 * 365 + 97 leap days. In seconds that is
             // over 12 billion, hence the LL.
             Case{at(2024, 1, 31, 23, 59, 59), at(2024, 2, 1), 1},
             Case{at(2023, 12, 31, 23, 0, 0), at(2024, 1, 1, 1, 0, 0), 7200},
             Case{at(2024, 2, 28, 12), at(2024, 3, 1, 12), 2 * 86400},
             Case{at(2023, 2, 28, 12), at(2023, 3, 1, 12), 86400},
             Case{at(1970, 1, 1), at(2024, 1, 1), 1704067200},
             Case{at(1969, 12, 31, 23, 59, 59), at(1970, 1, 1), 1},
             Case{at(1600, 3, 1), at(2000, 3, 1), 146097LL * 86400},
         }) {
        EXPECT_EQ(secondsBetween(c.from, c.to), c.seconds) << formatDateTime(c.from, isoPattern);
        EXPECT_EQ(secondsBetween(c.to, c.from), -c.seconds);
        EXPECT_EQ(addSeconds(c.from, c.seconds), c.to);
        EXPECT_EQ(addSeconds(c.to, -c.seconds), c.from);
    }
}

TEST(DateTime, AddSecondsGoesBackAcrossYearAndLeapDay) {
    EXPECT_EQ(addSeconds(at(2024, 1, 1), -1), at(2023, 12, 31, 23, 59, 59));
    // One day back is February 29 at 00:00:30; the other 60 seconds cross midnight into the 28th.
    EXPECT_EQ(addSeconds(at(2024, 3, 1, 0, 0, 30), -86400 - 60), at(2024, 2, 28, 23, 59, 30));
    EXPECT_EQ(addSeconds(at(1970, 1, 1), -86400LL * 365), at(1969, 1, 1));
    EXPECT_EQ(addSeconds(at(2024, 5, 5, 5, 5, 5), 0), at(2024, 5, 5, 5, 5, 5));
}

TEST(DateTime, ComparesInTimeOrder) {
    // In each pair the earlier time has a larger lower field, so comparing fields in the wrong
    // order fails.
    EXPECT_LT(at(2023, 12, 31, 23, 59, 59), at(2024, 1, 1));
    EXPECT_LT(at(2024, 1, 2), at(2024, 2, 1));
    EXPECT_LT(at(2024, 1, 1, 0, 0, 1), at(2024, 1, 1, 0, 1, 0));
    EXPECT_EQ(at(2024, 1, 1), at(2024, 1, 1));
}

TEST(DateTime, FixedDateTimeMovesOnlyWhenTold) {
    FixedDateTime clock(at(2024, 12, 31, 23, 59, 0));
    // Reads go through the interface to the same object, so changes made on clock must show here.
    const DateTimeSource& source = clock;
    EXPECT_EQ(source.now(), at(2024, 12, 31, 23, 59, 0));
    clock.advance(90);
    EXPECT_EQ(source.now(), at(2025, 1, 1, 0, 0, 30));
    clock.advance(-31);
    EXPECT_EQ(source.now(), at(2024, 12, 31, 23, 59, 59));
    clock.set(at(2000, 2, 29));
    EXPECT_EQ(source.now(), at(2000, 2, 29));
}

} // namespace
} // namespace orchard
