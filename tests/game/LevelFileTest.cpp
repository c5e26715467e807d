/*
 * Checks how a level file's text becomes level data, or is refused with a message that names the
 * offending member or value. The parser takes the text together with limits describing the board,
 * the art and the icons, so small made-up limits keep most cases short, while the shipped levels
 * are read against the 7 x 9 board. Helpers build those limits and splice single members into an
 * otherwise playable file. The last tests cover the steps around parsing: which fruit names are
 * allowed, and how the chosen level's text is fetched before it is parsed.
 */
#include "level/LevelFile.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace orchard {
namespace {

// Has to stay above smallBoard and shippedBoard: objects at namespace scope are initialized in
// order of definition within a file, and both boards copy this list while being built. The last
// name mixes a capital, an underscore, a hyphen and a digit.
const std::vector<std::string> fruitArt = {"apple",      "banana", "grape",     "orange",       "pear",
                                           "strawberry", "lemon",  "blueberry", "Green_grape-2"};

// Every fruit the tests name has its art and its mission icon.
LevelLimits limitsFor(int width, int height, int panelKinds, int wormIcons) {
    LevelLimits limits;
    limits.boardWidth = width;
    limits.boardHeight = height;
    limits.panelKinds = panelKinds;
    limits.wormIcons = wormIcons;
    limits.hasFruitArt = [](const std::string& fruit) {
        return std::find(fruitArt.begin(), fruitArt.end(), fruit) != fruitArt.end();
    };
    limits.missionIcons = fruitArt;
    limits.missionSlots = 4;
    return limits;
}

LevelLimits withoutIcon(const std::string& fruit) {
    LevelLimits limits = limitsFor(2, 2, 3, 2);
    // Only the icon goes; hasFruitArt still finds the fruit, so a refusal has to come from the
    // icon check and not from missing art.
    std::erase(limits.missionIcons, fruit);
    return limits;
}

// Kind 1 is a portal entry and kind 2 its exit; pieces fall by (fallX, fallY).
LevelLimits portalBoard(int fallX, int fallY) {
    LevelLimits limits = limitsFor(2, 2, 3, 2);
    // Indexed by panel kind, so there are three entries to match the three kinds of the small
    // board; kind 0 is neither entry nor exit.
    limits.panelFacts = {{}, {false, true, false}, {false, false, true}};
    // A unit step in board cells: (-1, 0) falls left, (0, 1) up and (0, -1) down, since row 0 is
    // the lowest row.
    limits.fallX = fallX;
    limits.fallY = fallY;
    return limits;
}

// A 2 x 2 board with three panel kinds keeps the files in the table short.
const LevelLimits smallBoard = limitsFor(2, 2, 3, 2);
// The shipped levels are made for the 7 x 9 board and its eight panel kinds.
const LevelLimits shippedBoard = limitsFor(7, 9, 8, 2);

// A playable file on the small board with these members added.
std::string onSmallBoard(const std::string& members) {
    // The members go in just before the closing brace, after a comma, so an empty string would
    // leave a trailing comma and make the text invalid JSON.
    return R"({"loaiqua": ["apple", "pear"], "num": [0, 0, 0, 0], )" + members + "}";
}

// A fruit level on the small board whose one mission asks for this many pears.
std::string missionAsking(const std::string& amount) {
    // The amount is passed as text so that cases can write numbers too large for an int, or a
    // quoted string, exactly as they would stand in a file.
    return onSmallBoard(R"("targetFruit": true, "lstMissionFruitAmout": [{"name": "pear", "amount": )" +
                        amount + "}]");
}

// One row of the table: the reason is a part of the expected message, not the whole of it, and
// each row carries its own limits because some rules depend on the scene or the fall direction.
struct RefusedCase {
    const char* what;
    std::string text;
    LevelLimits limits;
    std::string reason;
};

// Oversized numbers are refused at two stages. 2147483647 fits an int, so it is read and then
// fails the member's own range, with a message that quotes the JSON key. 9223372036854775807 does
// not fit, so reading the member already fails, with a message that gives its path, such as
// lstMissionFruitAmout[0].amount. Likewise 1e300 is a valid double but too large for a float.
TEST(LevelFileTest, UnusableFilesAreRefusedWithTheirReason) {
    // Panel entries run row by row, so index i on the 2 x 2 board is cell {i % 2, i / 2}. In [2,
    // 0, 1, 0] the exit is at {0, 0} and the entry, at index 2, is at {0, 1}. With pieces falling
    // up, one step from the exit reaches the entry, so a piece leaving the portal would fall
    // straight back into it. In [1, 2, 0, 0] the same happens when pieces fall left, from {1, 0}
    // to {0, 0}.
    const std::vector<RefusedCase> cases = {
        {"not JSON", R"({"num": [0, 0, 0, 0])", smallBoard, "not valid JSON"},
        {"not an object", R"([0, 0, 0, 0])", smallBoard, "top level: expected object, got array"},
        {"member of the wrong type", R"({"move": "ten", "num": [0, 0, 0, 0]})", smallBoard,
         "member \"move\": expected integer, got string"},
        {"nested member of the wrong type",
         R"({"lstMissionFruitAmout": [{"name": "apple", "amount": 3}, {"name": "pear", "amount": "3"}],
             "num": [0, 0, 0, 0]})",
         smallBoard, "member \"lstMissionFruitAmout[1].amount\": expected integer, got string"},
        {"fruit name that leaves the fruit folder", R"({"loaiqua": ["apple", "../x"], "num": [0, 0, 0, 0]})",
         smallBoard, "\"loaiqua\"[1] \"../x\" is not a plain fruit name"},
        {"empty fruit name", R"({"loaiqua": [""], "num": [0, 0, 0, 0]})", smallBoard,
         "\"loaiqua\"[0] \"\" is not a plain fruit name"},
        {"ten fruits",
         R"({"loaiqua": ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j"], "num": [0, 0, 0, 0]})",
         smallBoard, "\"loaiqua\" names 10 fruits; at most 9 can be in play"},
        {"no panel list", R"({"move": 20})", smallBoard, "\"num\" has 0 entries; the 2x2 board needs 4"},
        {"short panel list", R"({"num": [0, 0, 0]})", smallBoard,
         "\"num\" has 3 entries; the 2x2 board needs 4"},
        {"negative panel kind", R"({"num": [0, 0, -1, 0]})", smallBoard, "\"num\"[2] is -1"},
        {"panel kind one past the last", R"({"num": [0, 0, 0, 3]})", smallBoard, "\"num\"[3] is 3"},
        {"worm level with one count", R"({"targetBug": true, "soluongSau": [4], "num": [0, 0, 0, 0]})",
         smallBoard, "a worm level needs two \"soluongSau\" entries, found 1"},
        {"worm level without counts", R"({"targetBug": true, "num": [0, 0, 0, 0]})", smallBoard,
         "a worm level needs two \"soluongSau\" entries, found 0"},
        {"worm level with one worm icon", R"({"targetBug": true, "soluongSau": [4, 0], "num": [0, 0, 0, 0]})",
         limitsFor(2, 2, 3, 1), "a worm level needs two worm icons, the scene has 1"},
        {"portal entry beside its exit, pieces falling left",
         R"({"loaiqua": ["apple", "pear"], "num": [1, 2, 0, 0]})", portalBoard(-1, 0),
         "portal entry {0, 0} lies in the fall path of its exit {1, 0}"},
        {"portal entry above its exit, pieces falling up",
         R"({"loaiqua": ["apple", "pear"], "num": [2, 0, 1, 0]})", portalBoard(0, 1),
         "portal entry {0, 1} lies in the fall path of its exit {0, 0}"},
        {"mission fruit without an icon",
         R"({"loaiqua": ["apple", "pear"], "targetFruit": true,
             "lstMissionFruitAmout": [{"name": "pear", "amount": 3}], "num": [0, 0, 0, 0]})",
         withoutIcon("pear"), "mission fruit \"pear\" has no icon"},
        {"a negative mission count", missionAsking("-1"), smallBoard,
         "mission fruit \"pear\" asks for -1; a mission asks for 0 to 999"},
        {"a mission count past the largest", missionAsking("1000"), smallBoard,
         "mission fruit \"pear\" asks for 1000"},
        {"the largest int as a mission count", missionAsking("2147483647"), smallBoard,
         "mission fruit \"pear\" asks for 2147483647"},
        {"the smallest int as a mission count", missionAsking("-2147483648"), smallBoard,
         "mission fruit \"pear\" asks for -2147483648"},
        {"a 64-bit mission count", missionAsking("9223372036854775807"), smallBoard,
         "member \"lstMissionFruitAmout[0].amount\": 9223372036854775807 is out of integer range"},
        {"a 64-bit mission count as text", missionAsking("\"9223372036854775807\""), smallBoard,
         "member \"lstMissionFruitAmout[0].amount\": expected integer, got string"},
        {"negative fruit bombs", onSmallBoard(R"("soluongBom": -1)"), smallBoard,
         "\"soluongBom\" is -1; a level has 0 to 999 fruit bombs"},
        {"the largest int of fruit bombs", onSmallBoard(R"("soluongBom": 2147483647)"), smallBoard,
         "\"soluongBom\" is 2147483647"},
        {"a star score past the largest", onSmallBoard(R"("score1": 1, "score2": 2, "score3": 100000000)"),
         smallBoard, "\"score3\" is 100000000; star scores run up to 99999999"},
        {"the largest int as every star score",
         onSmallBoard(R"("score1": 2147483647, "score2": 2147483647, "score3": 2147483647)"), smallBoard,
         "\"score1\" is 2147483647"},
        {"the smallest int as moves", onSmallBoard(R"("move": -2147483648)"), smallBoard,
         "\"move\" is -2147483648"},
        {"a 64-bit move count", onSmallBoard(R"("move": -9223372036854775808)"), smallBoard,
         "member \"move\": -9223372036854775808 is out of integer range"},
        {"a 64-bit worm count", onSmallBoard(R"("targetBug": true, "soluongSau": [18446744073709551615, 0])"),
         smallBoard, "member \"soluongSau[0]\": 18446744073709551615 is out of integer range"},
        {"seconds past the float range", onSmallBoard(R"("timeGiven": 1e300)"), smallBoard,
         "member \"timeGiven\": 1e+300 is out of float range"},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.what);
        Result<GP_ClassData> level = parseLevelFile(refused.text, refused.limits);
        // Fatal because the next line reads the error, which an accepted file does not have. It
        // ends the whole test, so the rows after a wrongly accepted file are not tried.
        ASSERT_FALSE(level.ok());
        EXPECT_NE(level.error().find(refused.reason), std::string::npos) << level.error();
    }
}

TEST(LevelFileTest, AcceptedFileGivesEveryField) {
    // The keys must keep their odd spelling, since that is how the parser looks them up. The file
    // also holds things that must not cause a refusal: an unknown key, three worm counts in a
    // level that is not a worm level, and six panel entries where the board needs four.
    const char* text = R"({
        "timeGiven": 90.5, "move": 25, "score1": 1000, "score2": 2000, "score3": 3000,
        "lstMissionFruitAmout": [{"name": "apple", "amount": 12}, {"name": "pear", "amount": 7}],
        "targetTime": true, "targetMove": false, "taregtScore": true, "targetFruit": true,
        "targetBug": false, "targetBom": true,
        "loaiqua": ["apple", "pear", "Green_grape-2"], "soluongSau": [4, 0, 9], "soluongBom": 3,
        "num": [0, 1, 2, 0, 99, -5],
        "unknownKey": {"ignored": true}
    })";
    Result<GP_ClassData> level = parseLevelFile(text, smallBoard);
    // The checks below read through the result, which holds a level only if parsing succeeded.
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_FLOAT_EQ(level->timeGiven, 90.5f);
    EXPECT_EQ(level->move, 25);
    EXPECT_EQ(level->score1, 1000);
    EXPECT_EQ(level->score2, 2000);
    EXPECT_EQ(level->score3, 3000);
    // Fatal so that the index 1 below cannot run past a shorter list.
    ASSERT_EQ(level->lstMissionFruitAmout.size(), 2u);
    EXPECT_EQ(level->lstMissionFruitAmout[1].name, "pear");
    EXPECT_EQ(level->lstMissionFruitAmout[1].amount, 7);
    EXPECT_TRUE(level->targetTime);
    EXPECT_FALSE(level->targetMove);
    EXPECT_TRUE(level->taregtScore);
    EXPECT_TRUE(level->targetFruit);
    EXPECT_FALSE(level->targetBug);
    EXPECT_TRUE(level->targetBom);
    EXPECT_EQ(level->loaiqua, (std::vector<std::string>{"apple", "pear", "Green_grape-2"}));
    EXPECT_EQ(level->soluongSau, (std::vector<int>{4, 0, 9}));
    EXPECT_EQ(level->soluongBom, 3);
    // Entries past the last cell are kept but never checked.
    EXPECT_EQ(level->num, (std::vector<int>{0, 1, 2, 0, 99, -5}));
}

// These are the two layouts refused in the table above, now with pieces falling down. From the
// exit at {1, 0} or {0, 0} the next step is row -1, off the board, so neither fall path meets its
// entry. The fall direction alone decides whether such a pair is usable.
TEST(LevelFileTest, PortalsOutsideTheirExitsFallPathAreAccepted) {
    for (const char* num : {"[1, 2, 0, 0]", "[2, 0, 1, 0]"}) {
        SCOPED_TRACE(num);
        const std::string text = std::string(R"({"loaiqua": ["apple", "pear"], "num": )") + num + "}";
        Result<GP_ClassData> level = parseLevelFile(text, portalBoard(0, -1));
        EXPECT_TRUE(level.ok()) << level.error();
    }
}

TEST(LevelFileTest, AbsentMembersKeepTheirDefaults) {
    // Kind 2 is the highest allowed with three kinds, so the panel list sits right at its limit.
    // The scene has no worm icons, which is accepted because an absent targetBug stays false and
    // the worm rules are not applied.
    Result<GP_ClassData> level =
        parseLevelFile(R"({"loaiqua": ["apple", "pear"], "num": [2, 2, 2, 2]})", limitsFor(2, 2, 3, 0));
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level->move, 0);
    EXPECT_FALSE(level->targetBug);
    EXPECT_TRUE(level->soluongSau.empty());
    EXPECT_TRUE(level->lstMissionFruitAmout.empty());
}

// A file that cannot be opened gives an empty string rather than an error, so callers have to
// check for that. ORCHARD_SOURCE_ASSETS must be defined as a string literal by the build.
std::string readShippedLevel(int number) {
    std::ifstream file(std::string(ORCHARD_SOURCE_ASSETS) + "/Level/Level" + std::to_string(number) +
                       ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LevelFileTest, ShippedLevelsAreAccepted) {
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE("Level" + std::to_string(number));
        const std::string text = readShippedLevel(number);
        ASSERT_FALSE(text.empty());
        Result<GP_ClassData> level = parseLevelFile(text, shippedBoard);
        // Besides being accepted, the shipped files have to meet the stricter rules below, which
        // concern whether a level makes sense to play.
        ASSERT_TRUE(level.ok()) << level.error();
        EXPECT_LT(level->score1, level->score2);
        EXPECT_LT(level->score2, level->score3);
        EXPECT_TRUE(level->targetMove || level->targetTime);
        EXPECT_FALSE(level->targetFruit && level->targetBug);
        for (const std::string& fruit : level->loaiqua) {
            EXPECT_NE(std::find(fruitArt.begin(), fruitArt.end(), fruit), fruitArt.end()) << fruit;
        }
        // A mission fruit that is not in play could never be collected.
        for (const MissionType& mission : level->lstMissionFruitAmout) {
            EXPECT_NE(std::find(level->loaiqua.begin(), level->loaiqua.end(), mission.name),
                      level->loaiqua.end())
                << mission.name;
            EXPECT_GT(mission.amount, 0);
        }
        // Holds in both directions: a fruit level without missions fails, and so does a mission
        // list in a level that is not a fruit level.
        EXPECT_EQ(level->targetFruit, !level->lstMissionFruitAmout.empty());
    }
}

TEST(LevelFileTest, OnlyPlainNamesArePlainFruitNames) {
    for (const char* plain : {"apple", "Apple", "green_apple", "apple-2", "7"}) {
        EXPECT_TRUE(isPlainFruitName(plain)) << plain;
    }
    // Separators, spaces, dots and bytes outside ASCII each rule a name out, as does having no
    // characters. A dot is refused even in apple.png, so a level file names the fruit without any
    // file extension.
    for (const char* unusable : {"../x", "a/b", "", "a b", "\xc3\xa9", "a\\b", "apple.png", "."}) {
        EXPECT_FALSE(isPlainFruitName(unusable)) << unusable;
    }
}

// Gives each test a fresh engine whose log is captured and whose resources live in memory, so no
// test here depends on files on disk.
struct ChosenLevelTest : ::testing::Test {
    Engine engine;
    LogCapture capture;

    void SetUp() override {
        engine.log().setSink(capture.sink());
        auto source = std::make_unique<MemoryResourceSource>();
        // Level 2 is the one file in the source, so choosing another number stands for a missing
        // file. The text has no panel list and would be refused by the parser; that does not
        // matter here, because loading returns the text unparsed.
        source->add("Level/Level2.json", R"({"move": 12})");
        engine.setResourceSource(std::move(source));
    }
};

TEST_F(ChosenLevelTest, ReadsTheFileOfTheChosenLevel) {
    // The number stored under this key picks the file: 2 leads to Level/Level2.json.
    engine.prefs().setInt("level", 2);
    EXPECT_EQ(loadChosenLevelText(engine), std::optional<std::string>(R"({"move": 12})"));
    EXPECT_FALSE(capture.contains("null file"));
}

TEST_F(ChosenLevelTest, MissingFileIsLoggedAsNullFile) {
    engine.prefs().setInt("level", 3);
    // A missing file is reported by an empty optional as well as in the log, so a caller can tell
    // it from a file that is present but empty.
    EXPECT_EQ(loadChosenLevelText(engine), std::nullopt);
    EXPECT_TRUE(capture.contains("null file"));
}

} // namespace
} // namespace orchard
