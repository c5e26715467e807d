/*
 * Gives the scenario runner levels that cannot be played and checks that each is refused, with an
 * empty board and the reason in the log; then checks that shipped levels and portals outside the
 * fall path still play. Each RefusedLevel pairs a scenario with words from its expected reason.
 * The scenarios mostly come from withLevel, directly or through fruitLevel, which alter a fresh
 * test level just enough to break one rule, so that the refusal can be put down to that rule. One
 * loop runs the whole table.
 */
#include "ScenarioFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;

namespace {

// Panel codes as they stand in a level's "num" list and as the third number of the triples given
// to testLevel.
constexpr int rock = 3;
constexpr int portalEntry = 6;
constexpr int portalExit = 7;

struct RefusedLevel {
    const char* what;
    json scenario;
    // Needs to be only a part of a log line, so some entries stop after the field and its value,
    // such as "move" with -1.
    std::string reason;
};

// Starts from a new test level on each call, so a change made for one case cannot reach another.
json withLevel(const std::function<void(json&)>& change) {
    json level = testLevel();
    change(level);
    return {{"level", level}};
}

// Turns the fruit goal on together with its list, so the cases built with it differ only in their
// missions.
json fruitLevel(const json& missions) {
    return withLevel([&](json& level) {
        level["targetFruit"] = true;
        level["lstMissionFruitAmout"] = missions;
    });
}

json mission(const char* name, int amount) {
    return {{"name", name}, {"amount", amount}};
}

// Looks for the words anywhere within a line, with case counting. One matching line is enough, and
// an empty log gives false.
bool logSays(const nlohmann::ordered_json& report, const std::string& words) {
    for (const auto& line : report["log"]) {
        if (line.get<std::string>().find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Most limits are tried from outside: five mission items against room for four, -1 where 0 is the
// least, 10000 moves against 999. The cases with a fruit or mission named twice break no number
// but the rule that names are unique.
std::vector<RefusedLevel> refusedLevels() {
    return {
        {"a level number with no file", {{"levelNumber", 61}}, "Level 61 refused: there is no level file"},
        {"portal entry right below its exit", withLevel([](json& level) {
             // "num" runs row by row from the bottom, seven cells to a row, so {x, y} stands at y
             // * 7 + x. Index 0 is {0, 0} and index 7 is {0, 1}, the cell right above it.
             level["num"][0] = portalEntry;
             level["num"][7] = portalExit;
         }),
         "portal entry {0, 0} lies in the fall path of its exit {0, 1}"},
        {"portal entry far below its exit, a rock between",
         {{"level", testLevel({{3, 1, portalEntry}, {3, 4, rock}, {3, 7, portalExit}})}},
         "portal entry {3, 1} lies in the fall path of its exit {3, 7}"},
        {"no fruit", withLevel([](json& level) { level["loaiqua"] = json::array(); }),
         "\"loaiqua\" names 0 fruits; a level needs at least 2"},
        {"one fruit", withLevel([](json& level) { level["loaiqua"] = {"apple"}; }),
         "\"loaiqua\" names 1 fruits; a level needs at least 2"},
        {"a fruit without art", withLevel([](json& level) { level["loaiqua"][2] = "mango"; }),
         "\"loaiqua\"[2] \"mango\" has no fruit art"},
        {"a fruit twice", withLevel([](json& level) { level["loaiqua"][3] = "banana"; }),
         "\"loaiqua\" names \"banana\" twice"},
        {"a mission fruit not in play", fruitLevel({mission("apple", 5), mission("lemon", 5)}),
         "mission fruit \"lemon\" is not in \"loaiqua\""},
        {"a mission fruit twice", fruitLevel({mission("apple", 5), mission("apple", 3)}),
         "mission fruit \"apple\" is listed twice"},
        {"more mission items than the goal panel holds",
         fruitLevel({mission("apple", 1), mission("banana", 1), mission("grape", 1), mission("orange", 1),
                     mission("pear", 1)}),
         "the level has 5 mission items; the goal panel holds 4"},
        {"fruit and worm goals together", withLevel([](json& level) {
             // Each goal is complete and valid by itself, so only their being set together can
             // refuse the level.
             level["targetFruit"] = true;
             level["lstMissionFruitAmout"] = {mission("apple", 5)};
             level["targetBug"] = true;
             level["soluongSau"] = {2, 2};
         }),
         "\"targetFruit\" and \"targetBug\" are both set"},
        {"a negative worm count", withLevel([](json& level) {
             level["targetBug"] = true;
             // The first count is in range, which makes the reason name the second one by its
             // index.
             level["soluongSau"] = {3, -1};
         }),
         "\"soluongSau\"[1] is -1; a worm count runs from 0 to 999"},
        {"a worm count past the counter", withLevel([](json& level) {
             level["targetBug"] = true;
             // The largest 32-bit int next to a 1: their sum would not fit an int. The expected
             // reason names the first count alone.
             level["soluongSau"] = {2147483647, 1};
         }),
         "\"soluongSau\"[0] is 2147483647"},
        {"a negative star score", withLevel([](json& level) { level["score1"] = -5; }),
         "\"score1\" is -5; star scores cannot be negative"},
        {"star scores out of order", withLevel([](json& level) { level["score2"] = 400000; }),
         "star scores out of order: \"score1\" 100000, \"score2\" 400000, \"score3\" 300000"},
        {"a board of holes only", withLevel([](json& level) { level["num"] = std::vector<int>(63, 1); }),
         "no cell of the board holds a fruit the player can move"},
        {"a board of rocks and portals", withLevel([](json& level) {
             level["num"] = std::vector<int>(63, rock);
             // Index 10 is {3, 1} and index 30 is {2, 4}. They lie in different columns, so the
             // fall path rule does not apply and the lack of a movable fruit is what refuses the
             // level.
             level["num"][10] = portalEntry;
             level["num"][30] = portalExit;
         }),
         "no cell of the board holds a fruit the player can move"},
        {"ten thousand moves", withLevel([](json& level) { level["move"] = 10000; }),
         "\"move\" is 10000; a level allows 0 to 999 moves"},
        {"the largest move count", withLevel([](json& level) { level["move"] = 2147483647; }),
         "\"move\" is 2147483647"},
        {"negative moves", withLevel([](json& level) { level["move"] = -1; }), "\"move\" is -1"},
        {"more than an hour", withLevel([](json& level) {
             level["targetTime"] = true;
             // Only half a second past the limit: a check on whole seconds would take it for 3600
             // and let it pass.
             level["timeGiven"] = 3600.5;
         }),
         "\"timeGiven\" is 3600.5; a level lasts 0 to 3600 seconds"},
    };
}

TEST(LevelRefusals, UnplayableLevelsAreRefusedWithTheirReason) {
    for (const RefusedLevel& refused : refusedLevels()) {
        SCOPED_TRACE(refused.what);
        ScenarioOutcome outcome = runScenario(refused.scenario);
        // A level that is not refused ends the test here, since its report would make the next
        // checks pointless. A wrong reason does not: the loop goes on, and the failure prints the
        // whole log.
        ASSERT_EQ(outcome.status, ScenarioOutcome::Status::levelRefused) << outcome.error;
        EXPECT_TRUE(outcome.report["board"].empty());
        EXPECT_TRUE(logSays(outcome.report, refused.reason)) << outcome.report["log"].dump();
    }
}

TEST(LevelRefusals, TheShippedLevelsStillLoad) {
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        ScenarioOutcome outcome = runScenario({{"levelNumber", number}, {"until", 1.0}});
        ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.report["log"].dump();
        // One entry for each row: the 63 cells of "num" at seven to a row make nine rows.
        EXPECT_EQ(outcome.report["board"].size(), 9u);
        EXPECT_FALSE(logSays(outcome.report, "refused"));
    }
}

// Where the exit's pieces cannot fall back into an entry, the portals play and the board settles.
TEST(LevelRefusals, PortalsOutsideTheirExitsFallPathPlay) {
    // In the first two the entry stands above the exit in the same column, where falling pieces
    // never come; in the others it stands in another column. The last one has two entries for one
    // exit.
    const std::vector<std::vector<std::array<int, 3>>> arrangements = {
        {{0, 1, portalEntry}, {0, 0, portalExit}},
        {{2, 6, portalEntry}, {2, 2, portalExit}},
        {{4, 0, portalEntry}, {3, 6, portalExit}},
        {{1, 1, portalEntry}, {5, 1, portalEntry}, {3, 7, portalExit}},
    };
    TestBoard board;
    // Row 4 begins 0 0 1 0. The drag from {2, 4} to {3, 4} swaps the last two, which puts a 0 in
    // {0, 4}, {1, 4} and {2, 4}: a certain match. No arrangement places a portal in that row.
    board.set(0, 4, "0").set(1, 4, "0").set(2, 4, "1").set(3, 4, "0");
    for (const auto& portals : arrangements) {
        SCOPED_TRACE(json(portals).dump());
        json scenario = {{"level", testLevel(portals)},
                         {"board", board.rows()},
                         {"actions", {drag(0.5, 2, 4, 3, 4)}},
                         {"until", 8.0}};
        ScenarioOutcome outcome = runScenario(scenario);
        ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.report["log"].dump();
        EXPECT_FALSE(eventsOf(outcome.report, "match").empty());
        // The match leaves gaps that have to be refilled past the portals; pieces going round
        // without end would keep this event from coming.
        EXPECT_FALSE(eventsOf(outcome.report, "stabilize").empty()) << "the board settles";
    }
}

} // namespace
