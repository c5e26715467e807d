#include "ScenarioFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;
using Report = nlohmann::ordered_json;

namespace {

// Swapping (2,1) down into (2,0) lines up four of colour 0 along the bottom row: a line piece,
// and with it one basket earned.
TestBoard bottomRowFour() {
    TestBoard board;
    board.set(0, 0, "0").set(1, 0, "0").set(2, 0, "1").set(3, 0, "0").set(2, 1, "0");
    return board;
}

Report play(json scenario) {
    scenario["level"] = testLevel();
    scenario["board"] = bottomRowFour().rows();
    scenario["actions"] = {drag(0.5, 2, 1, 2, 0)};
    scenario["until"] = 5.0;
    ScenarioOutcome outcome = runScenario(scenario);
    EXPECT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    return outcome.report;
}

TEST(OverflowBounds, AFullBasketStockStaysFullWhenABasketIsEarned) {
    Report report = play({{"prefs", {{"totalgio", INT_MAX}}}});
    ASSERT_FALSE(eventsOf(report, "special").empty());
    EXPECT_EQ(report["baskets"]["totalBaket"], INT_MAX);
    EXPECT_EQ(report["prefs"]["totalgio"], INT_MAX);
}

TEST(OverflowBounds, AHugeScorePerCubeScoresTheLargestCellScore) {
    // The line of four is scored by the kind of the line piece it makes.
    const json huge = {{"scorePerCube", 2000000000}};
    Report report = play({{"settings", {{"HorizontalPiece", huge}, {"VerticalPiece", huge}}}});
    const auto scores = eventsOf(report, "score");
    ASSERT_FALSE(scores.empty());
    long long sum = 0;
    int largest = 0;
    for (const auto& score : scores) {
        EXPECT_GT(score["amount"], 0) << score.dump();
        largest += score["amount"] == INT_MAX;
        sum += score["amount"].get<long long>();
    }
    EXPECT_EQ(largest, 4);
    EXPECT_EQ(report["score"].get<long long>(), sum);
}

TEST(OverflowBounds, RefillWeightsTooLargeToAddUpAreBoundedAndKeepTheirShares) {
    json weights = {{"weightedSpawn", true}, {"weights", {0, INT_MAX, INT_MAX, 0, 0}}};
    // Columns 0, 1 and 3 move down over the cleared fruits and are refilled at the top; the line
    // piece stays in column 2. Over a few seeds both heavy colours must turn up, and only they.
    int ones = 0;
    int twos = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        Report report = play({{"seed", seed}, {"settings", {{"NormalPiece", weights}}}});
        bool said = false;
        for (const auto& line : report["log"]) {
            said = said || line == "NormalPiece weight 1 is 2147483647; it counts as 1000000";
        }
        EXPECT_TRUE(said) << report["log"].dump();
        for (int x : {0, 1, 3}) {
            const std::string token = tokenAt(report, x, 8);
            EXPECT_TRUE(token == "1" || token == "2") << "seed " << seed << ": " << report["board"].dump();
            ones += token == "1";
            twos += token == "2";
        }
    }
    EXPECT_GT(ones, 0);
    EXPECT_GT(twos, 0);
}

} // namespace
