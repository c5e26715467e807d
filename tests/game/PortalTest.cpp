#include "ScenarioFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orchard::testing;
using json = nlohmann::json;
using Report = nlohmann::ordered_json;

namespace {

constexpr int portalEntry = 6;
constexpr int portalExit = 7;

Report play(const json& level, const TestBoard& board, const json& actions, double until) {
    json scenario = {{"level", level}, {"board", board.rows()}, {"actions", actions}, {"until", until}};
    orchard::ScenarioOutcome outcome = orchard::runScenario(scenario);
    EXPECT_EQ(outcome.status, orchard::ScenarioOutcome::Status::reported) << outcome.error;
    return outcome.report;
}

std::vector<std::string> columnOf(const Report& report, int x, int fromY, int toY) {
    std::vector<std::string> tokens;
    for (int y = fromY; y <= toY; ++y) {
        tokens.push_back(tokenAt(report, x, y));
    }
    return tokens;
}

// The entry at {1, 6} hands its pieces to the exit at {5, 5}; a line of three in column 5 below
// the exit makes room there.
TEST(Portals, APieceEntersReachesTheExitAndFallsOn) {
    TestBoard board;
    board.set(5, 1, "0").set(5, 2, "1").set(4, 2, "0");
    const json level = testLevel({{1, 6, portalEntry}, {5, 5, portalExit}});
    Report report = play(level, board, json::array({drag(0.5, 4, 2, 5, 2)}), 8.0);
    ASSERT_EQ(eventsOf(report, "match").size(), 1u);
    const auto& was = board.cells;
    // Below the exit: the two pieces that stood there, the exit's own piece, then the entry's
    // piece and the one that followed it down column 1 into the entry.
    EXPECT_EQ(columnOf(report, 5, 0, 4),
              (std::vector<std::string>{was[5][3], was[5][4], was[5][5], was[1][6], was[1][7]}));
    EXPECT_EQ(tokenAt(report, 5, 5), ".") << "nothing above the exit falls into it";
    EXPECT_EQ(columnOf(report, 5, 6, 8), (std::vector<std::string>{was[5][6], was[5][7], was[5][8]}));
    EXPECT_EQ(tokenAt(report, 1, 6), ".") << "with no room beyond the exit the entry asks for nothing";
    EXPECT_EQ(tokenAt(report, 1, 7), was[1][8]) << "column 1 moved down into the entry";
    EXPECT_EQ(tokenAt(report, 1, 5), was[1][5]) << "the cell below the entry is not fed from it";
    EXPECT_FALSE(eventsOf(report, "stabilize").empty()) << "the board settles";
}

TEST(Portals, AnExitWhoseNextCellIsOffTheBoardNeverFeedsItsEntry) {
    TestBoard board;
    board.set(1, 6, ".").set(0, 0, "0").set(1, 0, "0").set(2, 0, "1").set(3, 0, "0");
    const json level = testLevel({{1, 6, portalEntry}, {5, 0, portalExit}});
    // The line along the bottom row sets column 1 falling; the exit then refuses a swap.
    Report report = play(level, board, json::array({drag(0.5, 2, 0, 3, 0), drag(3.0, 5, 0, 4, 0)}), 8.0);
    ASSERT_EQ(eventsOf(report, "match").size(), 1u);
    EXPECT_EQ(tokenAt(report, 1, 6), ".") << "the entry stays empty";
    EXPECT_EQ(columnOf(report, 1, 7, 8), (std::vector<std::string>{board.cells[1][7], board.cells[1][8]}))
        << "nothing above the entry moves into it";
    EXPECT_EQ(tokenAt(report, 5, 0), board.cells[5][0]) << "the exit keeps its piece";
    EXPECT_TRUE(eventsOf(report, "swapBack").empty()) << "a piece on a portal cannot be swapped";
    EXPECT_EQ(report["moves"], 1);
    EXPECT_FALSE(eventsOf(report, "stabilize").empty())
        << "an entry that is never fed still lets the board settle";
}

} // namespace
