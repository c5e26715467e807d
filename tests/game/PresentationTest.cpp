#include "sim/Scenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace orchard;
using json = nlohmann::json;

namespace {

struct Corpus {
    std::string name;
    json scenario;
};

void PrintTo(const Corpus& entry, std::ostream* out) {
    *out << entry.name;
}

// Levels 1 to 3 played with random drags from several seeds to their end, and a placed board whose
// specials are swapped together, so that every power, the leftovers and the result card are heard
// and seen.
std::vector<Corpus> corpus() {
    std::vector<Corpus> entries;
    for (int level : {1, 2, 3}) {
        for (int seed : {1, 6, 11}) {
            entries.push_back({"level" + std::to_string(level) + "Seed" + std::to_string(seed),
                               {{"levelNumber", level},
                                {"seed", seed},
                                {"randomDrags", 300},
                                {"until", 150},
                                {"stopAfterEnd", 3}}});
        }
    }
    entries.push_back(
        {"placedSpecials",
         {{"levelNumber", 1},
          {"seed", 7},
          {"board",
           {"1 2 3 4 0 1 2", "4 0 1 2 3 4 0", "2 3 4 0 1 2 3", "0 1 2 3 4 0 1", "3 4 0 H1 2 3 4",
            "1 2 3 B0 0 1 2", "4 0 1 F 3 4 0", "2 3 V2 H3 1 2 3", ". 1 2 3 4 0 ."}},
          {"actions",
           {{{"at", 0.5}, {"drag", {{3, 3}, {3, 4}}}},
            {{"at", 2.0}, {"drag", {{2, 1}, {3, 1}}}},
            {{"at", 4.0}, {"drag", {{3, 2}, {3, 1}}}}}},
          {"randomDrags", 40},
          {"until", 40}}});
    return entries;
}

class PresentationTest : public ::testing::TestWithParam<Corpus> {};

// The sounds and board effects only listen: a level played with them reports exactly what it
// reports without them, the seeded chance included.
TEST_P(PresentationTest, ReportIsTheSameWithAndWithoutPresentation) {
    json presented = GetParam().scenario;
    presented["presentation"] = true;
    const ScenarioOutcome with = runScenario(presented);
    const ScenarioOutcome without = runScenario(GetParam().scenario);
    ASSERT_EQ(with.status, ScenarioOutcome::Status::reported) << with.error;
    ASSERT_EQ(without.status, ScenarioOutcome::Status::reported) << without.error;
    EXPECT_GT(without.report["events"].size(), 0u);
    EXPECT_EQ(with.report.dump(), without.report.dump());
}

INSTANTIATE_TEST_SUITE_P(Corpus, PresentationTest, ::testing::ValuesIn(corpus()),
                         [](const auto& info) { return info.param.name; });

} // namespace
