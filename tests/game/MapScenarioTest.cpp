#include "sim/Scenario.h"

#include <gtest/gtest.h>

using namespace orchard;
using json = nlohmann::json;

namespace {

json click(double at, const char* button) {
    return {{"at", at}, {"button", button}};
}

nlohmann::ordered_json reportOf(const json& scenario) {
    ScenarioOutcome outcome = runScenario(scenario);
    EXPECT_EQ(outcome.error, "");
    return outcome.report;
}

} // namespace

// As a new player: Play on the menu, level 1 on the map, Play in its popup, random moves until
// the level is won, Next; the map then shows level 1 won with its stars and level 2 current.
TEST(MapScenario, FromTheMenuThroughAWonLevelBackToTheMap) {
    const json scenario = {
        {"scene", "GameMenu"},
        {"seed", 6},
        {"randomDrags", 200},
        {"until", 100},
        {"actions",
         {click(0.5, "ButtonPlay"), click(2.0, "Level1"), click(2.5, "btnPlay"), click(55.0, "btnNext")}}};
    const auto report = reportOf(scenario);
    ASSERT_EQ(report["scene"], "GameMap");
    ASSERT_TRUE(report.contains("map"));
    const auto& levels = report["map"]["levels"];
    ASSERT_EQ(levels.size(), 60u);
    EXPECT_EQ(levels[0]["state"], -1);
    EXPECT_GE(levels[0]["stars"], 1);
    EXPECT_EQ(levels[1]["state"], 1);
    EXPECT_EQ(levels[2]["state"], 0);
    EXPECT_EQ(report["map"]["avatar"], 2);
    bool won = false;
    for (const auto& event : report["events"]) {
        won = won || (event["type"] == "levelEnd" && event["won"] == true);
    }
    EXPECT_TRUE(won);
}

// A spin an hour into the day's wait is refused; a day later the same press turns the wheel.
TEST(MapScenario, TheSpinWaitsADayOnTheLocalClock) {
    for (bool dayLater : {false, true}) {
        SCOPED_TRACE(dayLater ? "a day later" : "during the wait");
        json actions = {click(0.5, "ButtonSpin"), click(1.0, "spinButton"), click(1.5, "spinBuyNo")};
        if (dayLater) {
            actions.push_back({{"at", 2.0}, {"clockForward", 90000}});
        }
        actions.push_back(click(2.5, "spinButton"));
        const json scenario = {{"scene", "GameMap"},
                               {"now", "12/23/2026 9:00:00 AM"},
                               {"prefs", {{"time", "12/23/2026 8:00:00 AM"}}},
                               {"until", 16},
                               {"actions", actions}};
        const auto report = reportOf(scenario);
        EXPECT_EQ(report["scene"], "GameMap");
        if (dayLater) {
            EXPECT_FALSE(report["spin"]["lastPrize"].is_null());
            EXPECT_EQ(report["spin"]["waitLeft"], 86400) << "the spin starts a new day's wait";
        } else {
            EXPECT_TRUE(report["spin"]["lastPrize"].is_null());
            EXPECT_EQ(report["spin"]["waitLeft"], 82800);
        }
    }
}
