#include "sim/Scenario.h"
#include "sim/ScenarioPlan.h"
#include "sim/ScenarioRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orchard;
using json = nlohmann::json;

namespace {

std::unique_ptr<ScenarioRun> runOf(const json& scenario) {
    Plan plan;
    EXPECT_EQ(readPlan(scenario, plan), "");
    return std::make_unique<ScenarioRun>(std::move(plan));
}

// Two games in one process share nothing: played frame by frame side by side, with their own
// levels, seeds and moves, each ends with exactly the report it gives when played alone.
TEST(TwoGames, PlayedSideBySideEachGivesTheReportItGivesAlone) {
    const json first = {
        {"levelNumber", 1},
        {"seed", 3},
        {"actions", {{{"at", 0.5}, {"drag", {{3, 4}, {4, 4}}}}, {{"at", 3.0}, {"drag", {{2, 2}, {2, 3}}}}}},
        {"randomDrags", 40},
        {"until", 30}};
    const json second = {{"levelNumber", 3}, {"seed", 11}, {"randomDrags", 60}, {"until", 40}};

    auto a = runOf(first);
    auto b = runOf(second);
    bool aPlays = a->begin();
    bool bPlays = b->begin();
    ASSERT_TRUE(aPlays && bPlays);
    while (aPlays || bPlays) {
        aPlays = aPlays && a->advance();
        bPlays = bPlays && b->advance();
    }
    const ScenarioOutcome together[] = {a->finish(), b->finish()};
    const ScenarioOutcome alone[] = {runScenario(first), runScenario(second)};
    for (int game = 0; game < 2; ++game) {
        EXPECT_EQ(together[game].status, ScenarioOutcome::Status::reported);
        EXPECT_EQ(together[game].report, alone[game].report) << "game " << game;
    }
    EXPECT_NE(together[0].report["score"], 0) << "the first game's own drags scored";
    EXPECT_GT(together[1].report["moves"], 0) << "the second game made its own moves";
}

} // namespace
