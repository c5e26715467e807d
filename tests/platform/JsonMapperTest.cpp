/*
 * Checks the mapping between JSON text and plain records, in both directions, with two records
 * that nest. A record lists its members once in visitFields, and that one list serves reading and
 * writing, so its order decides the order of the output and which of two bad members is reported.
 * Reading gives a Result that holds either the filled record or a message with the path to the bad
 * member.
 */
#include "platform/JsonMapper.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace orchard {
namespace {

// The defaults are neither zero nor empty, so a member left alone can be told from one that was
// cleared.
struct Inner {
    int count = 7;
    std::string label = "none";

    template <class V> void visitFields(V& v) {
        v("count", count);
        v("label", label);
    }
};

// Has a member for each kind of value tested here, down to vectors of records and vectors of
// vectors. num starts as {1, 2} so that a test can tell replacing a vector from appending to it or
// leaving it alone.
struct LevelFile {
    int score1 = 0;
    std::string name;
    std::vector<int> num{1, 2};
    bool timed = false;
    float speed = 1.f;
    double ratio = 0.5;
    Inner inner;
    std::vector<Inner> items;
    std::vector<std::vector<int>> grid;

    template <class V> void visitFields(V& v) {
        v("score1", score1);
        v("name", name);
        v("num", num);
        v("timed", timed);
        v("speed", speed);
        v("ratio", ratio);
        v("inner", inner);
        v("items", items);
        v("grid", grid);
    }
};

TEST(JsonMapper, WrongTypeFailsNamingTheMember) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A number with a fraction is the wrong type, while a whole number that doesn't fit is out of
    // range, even when written as 1e10. 18446744073709551615 is the largest unsigned 64-bit value
    // and must not wrap round to -1. 1e39 fits a double but is past the float maximum of about
    // 3.4e38. Paths join member names with dots and add array positions counted from 0.
    for (const Case& c :
         {Case{R"({"score1":"10"})", R"(member "score1": expected integer, got string)"},
          Case{R"({"score1":null})", R"(member "score1": expected integer, got null)"},
          Case{R"({"score1":true})", R"(member "score1": expected integer, got boolean)"},
          Case{R"({"score1":2.5})", R"(member "score1": expected integer, got number 2.5)"},
          Case{R"({"score1":2147483648})", R"(member "score1": 2147483648 is out of integer range)"},
          Case{R"({"score1":-2147483649})", R"(member "score1": -2147483649 is out of integer range)"},
          Case{R"({"score1":18446744073709551615})",
               R"(member "score1": 18446744073709551615 is out of integer range)"},
          Case{R"({"score1":1e10})", R"(member "score1": 10000000000.0 is out of integer range)"},
          Case{R"({"name":5})", R"(member "name": expected string, got integer)"},
          Case{R"({"timed":1})", R"(member "timed": expected boolean, got integer)"},
          Case{R"({"speed":"fast"})", R"(member "speed": expected number, got string)"},
          Case{R"({"speed":1e39})", R"(member "speed": 1e+39 is out of float range)"},
          Case{R"({"ratio":null})", R"(member "ratio": expected number, got null)"},
          Case{R"({"num":{}})", R"(member "num": expected array, got object)"},
          Case{R"({"num":[1,"2"]})", R"(member "num[1]": expected integer, got string)"},
          Case{R"({"inner":[]})", R"(member "inner": expected object, got array)"},
          Case{R"({"inner":{"count":"x"}})", R"(member "inner.count": expected integer, got string)"},
          Case{R"({"items":[{},{},{"count":"3"}]})",
               R"(member "items[2].count": expected integer, got string)"},
          Case{R"({"items":[{},4]})", R"(member "items[1]": expected object, got integer)"},
          Case{R"({"grid":[[1],[2,null]]})", R"(member "grid[1][1]": expected integer, got null)"},
          // The first bad member in declared order is the one reported.
          Case{R"({"name":5,"score1":"a"})", R"(member "score1": expected integer, got string)"}}) {
        Result<LevelFile> file = fromJsonText<LevelFile>(c.text);
        EXPECT_FALSE(file.ok()) << c.text;
        EXPECT_EQ(file.error(), c.error) << c.text;
    }
}

TEST(JsonMapper, IntAcceptsItsWholeRangeAndIntegralFloats) {
    struct Case {
        const char* text;
        int expected;
    };
    // What counts is the value and not the spelling: 12e1 is 120 and -2147483648.0 is exactly
    // INT_MIN. A check that left out either limit would fail on the first two cases.
    for (const Case& c :
         {Case{R"({"score1":2147483647})", INT_MAX}, Case{R"({"score1":-2147483648})", INT_MIN},
          Case{R"({"score1":3.0})", 3}, Case{R"({"score1":-2147483648.0})", INT_MIN},
          Case{R"({"score1":-0.0})", 0}, Case{R"({"score1":12e1})", 120}}) {
        Result<LevelFile> file = fromJsonText<LevelFile>(c.text);
        ASSERT_TRUE(file.ok()) << c.text << ": " << file.error();
        EXPECT_EQ(file->score1, c.expected) << c.text;
    }
}

TEST(JsonMapper, FloatingMembersAcceptIntegers) {
    Result<LevelFile> file = fromJsonText<LevelFile>(R"({"speed":2,"ratio":-3})");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file->speed, 2.f);
    EXPECT_EQ(file->ratio, -3.0);
}

TEST(JsonMapper, AbsentMembersKeepDefaultsAndUnknownAreIgnored) {
    Result<LevelFile> file = fromJsonText<LevelFile>(
        R"({"name":"x","extra":{"deep":[1,null]},"items":[{"label":"a"}],"inner":{}})");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file->name, "x");
    EXPECT_EQ(file->score1, 0);
    EXPECT_EQ(file->num, (std::vector<int>{1, 2}));
    EXPECT_EQ(file->speed, 1.f);
    // An empty object is still read as a record, and its members keep Inner's defaults just as if
    // it were absent.
    EXPECT_EQ(file->inner.count, 7);
    EXPECT_EQ(file->inner.label, "none");
    ASSERT_EQ(file->items.size(), 1u);
    EXPECT_EQ(file->items[0].count, 7);
    EXPECT_EQ(file->items[0].label, "a");
}

TEST(JsonMapper, PresentArrayReplacesDefaultVector) {
    Result<LevelFile> file = fromJsonText<LevelFile>(R"({"num":[]})");
    ASSERT_TRUE(file.ok()) << file.error();
    // Appending to the default would leave {1, 2} here.
    EXPECT_TRUE(file->num.empty());
}

TEST(JsonMapper, ReadsNestedRecordsAndVectors) {
    Result<LevelFile> file = fromJsonText<LevelFile>(
        R"({"inner":{"count":4,"label":"in"},"items":[{"count":1},{"count":2,"label":"b"}],"grid":[[1,2],[],[3]]})");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file->inner.count, 4);
    EXPECT_EQ(file->inner.label, "in");
    ASSERT_EQ(file->items.size(), 2u);
    EXPECT_EQ(file->items[0].count, 1);
    // Each element starts from Inner's defaults and takes nothing over from its neighbours.
    EXPECT_EQ(file->items[0].label, "none");
    EXPECT_EQ(file->items[1].count, 2);
    EXPECT_EQ(file->items[1].label, "b");
    EXPECT_EQ(file->grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
}

TEST(JsonMapper, WritesCompactTextInDeclaredOrderAndReadsItBack) {
    LevelFile written;
    written.score1 = 10;
    // The quote and the line break must be escaped in the output, while the two bytes of the UTF-8
    // letter go through as they are.
    written.name = "a\"b\n\xc3\xa4";
    written.num = {3, -4};
    written.timed = true;
    written.speed = 1.5f;
    written.ratio = 0.25;
    written.inner = {2, "in"};
    written.items = {{1, "x"}, {-5, ""}};
    written.grid = {{1}, {}};
    // visitFields isn't const, yet writing has to accept a const record.
    const LevelFile& constFile = written;
    const std::string expected =
        "{\"score1\":10,\"name\":\"a\\\"b\\n\xc3\xa4\",\"num\":[3,-4],\"timed\":true,"
        "\"speed\":1.5,\"ratio\":0.25,\"inner\":{\"count\":2,\"label\":\"in\"},"
        "\"items\":[{\"count\":1,\"label\":\"x\"},{\"count\":-5,\"label\":\"\"}],"
        "\"grid\":[[1],[]]}";
    EXPECT_EQ(toJsonText(constFile), expected);

    Result<LevelFile> read = fromJsonText<LevelFile>(expected);
    ASSERT_TRUE(read.ok()) << read.error();
    // The records define no equality, so the round trip is compared as text.
    EXPECT_EQ(toJsonText(*read), expected);
}

TEST(JsonMapper, FloatingValuesReadBackEqual) {
    // Both ends of the float range must get past the check that refuses 1e39, and FLT_TRUE_MIN
    // must not become 0. 16777217 is 2^24 + 1, which a float can't hold, so the value tested is
    // 16777216.
    for (float speed : {0.1f, 1.f / 3.f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 16777217.f}) {
        LevelFile file;
        file.speed = speed;
        Result<LevelFile> read = fromJsonText<LevelFile>(toJsonText(file));
        ASSERT_TRUE(read.ok()) << read.error();
        // Equality is exact, so the text has to carry enough digits to give back the same float.
        EXPECT_EQ(read->speed, speed) << toJsonText(file);
    }
    for (double ratio : {0.1, 1.0 / 3.0, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, -1e-300}) {
        LevelFile file;
        file.ratio = ratio;
        Result<LevelFile> read = fromJsonText<LevelFile>(toJsonText(file));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read->ratio, ratio) << toJsonText(file);
    }
}

TEST(JsonMapper, InvalidUtf8IsReplacedRatherThanAborting) {
    LevelFile file;
    // The byte 0xff can't occur in UTF-8, and nlohmann's dump throws on it unless told otherwise.
    // The bytes expected below, ef bf bd, are the replacement character U+FFFD.
    file.name = "a\xff";
    std::string text = toJsonText(file);
    EXPECT_NE(text.find("\"name\":\"a\xef\xbf\xbd\""), std::string::npos) << text;
}

TEST(JsonMapper, UnparseableTextIsAnError) {
    for (const char* text : {"", "{", R"({"score1":})", R"({"score1":1,})", "{} {}", "nope", "{'a':1}"}) {
        Result<LevelFile> file = fromJsonText<LevelFile>(text);
        ASSERT_FALSE(file.ok()) << text;
        // Tests that the message begins with this prefix; the parser's own words after it are left
        // open.
        EXPECT_EQ(file.error().rfind("not valid JSON: ", 0), 0u) << file.error();
    }
    // The bad bracket comes after a line break, so the message must count lines and not just
    // characters.
    EXPECT_NE(fromJsonText<LevelFile>("{\n\"score1\": ]").error().find("line 2"), std::string::npos);
}

TEST(JsonMapper, TopLevelMustBeAnObject) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"[1]", "top level: expected object, got array"},
                          Case{"5", "top level: expected object, got integer"},
                          Case{"\"s\"", "top level: expected object, got string"},
                          Case{"null", "top level: expected object, got null"}}) {
        Result<LevelFile> file = fromJsonText<LevelFile>(c.text);
        ASSERT_FALSE(file.ok()) << c.text;
        EXPECT_EQ(file.error(), c.error);
    }
    // A value that is already parsed goes through the same check as text.
    EXPECT_FALSE(fromJson<LevelFile>(nlohmann::json::array()).ok());
}

} // namespace
} // namespace orchard
