#include "LiveLevel.h"
#include "ScenarioFixture.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "pieces/SpecialKinds.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneSettings.h"
#include "sim/BoardTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

#include <string>
#include <vector>

using namespace orchard;
using namespace orchard::testing;
using json = nlohmann::json;
using Report = nlohmann::ordered_json;

namespace {

// Plenty of baskets, so that running out of them never ends the level mid-test.
Report play(const TestBoard& board, const json& actions, double until, uint64_t seed = 1,
            const json& settings = json::object()) {
    const json scenario = {{"level", testLevel()}, {"seed", seed},   {"board", board.rows()},
                           {"actions", actions},   {"until", until}, {"prefs", {{"totalgio", 500}}},
                           {"settings", settings}};
    ScenarioOutcome outcome = runScenario(scenario);
    EXPECT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    return outcome.report;
}

double lastTimeOf(const Report& report, const std::string& type) {
    const auto events = eventsOf(report, type);
    return events.empty() ? -1.0 : events.back()["t"].get<double>();
}

// ---------------------------------------------------------------------------------------------
// A power keeps the board unsettled until it has finished.

struct PowerSwap {
    const char* dragged;
    const char* target;
};

void PrintTo(const PowerSwap& swap, std::ostream* out) {
    *out << swap.dragged << " onto " << swap.target;
}

class PowerSettlingTest : public ::testing::TestWithParam<PowerSwap> {};

TEST_P(PowerSettlingTest, TheBoardSettlesOnlyAfterThePowersLastDestruction) {
    TestBoard board;
    board.set(3, 4, GetParam().dragged).set(4, 4, GetParam().target);
    const Report report = play(board, json::array({drag(0.5, 3, 4, 4, 4)}), 40.0);
    const double lastDestroy = lastTimeOf(report, "destroy");
    ASSERT_GT(lastDestroy, 0.5);
    for (const auto& settled : eventsOf(report, "stabilize")) {
        const double t = settled["t"].get<double>();
        EXPECT_TRUE(t < 0.5 || t > lastDestroy)
            << "settled at " << t << " while the power ran until " << lastDestroy;
    }
    EXPECT_GT(lastTimeOf(report, "stabilize"), lastDestroy) << "the board never settled again";
}

INSTANTIATE_TEST_SUITE_P(Swaps, PowerSettlingTest,
                         ::testing::Values(PowerSwap{"F", "2"}, PowerSwap{"F", "B1"}, PowerSwap{"F", "H1"},
                                           PowerSwap{"B0", "B1"}, PowerSwap{"S", "2"}),
                         [](const auto& info) {
                             return std::string(info.param.dragged) + "_onto_" + info.param.target;
                         });

// With moves allowed only on a settled board, a line the player could make elsewhere waits for
// the sweep to end.
TEST(PowerSettling, ASwapWaitsForTheSweepWhenMovesNeedASettledBoard) {
    TestBoard board;
    board.set(3, 4, "F").set(4, 4, "2").set(1, 8, "1").set(2, 7, "1");
    const json settings = {{"GameManager", {{"moveOnlyAfterSettle", true}}}};
    const Report report =
        play(board, json::array({drag(0.5, 3, 4, 4, 4), drag(1.5, 2, 7, 2, 8)}), 3.0, 1, settings);
    EXPECT_EQ(report["moves"], 1) << "the second swap went through while the sweep ran";
}

// The level scene in process, to stop a power half way.
struct SettlingLevel : LiveLevel {
    explicit SettlingLevel(const TestBoard& board)
        : LiveLevel(LevelSetup().storing("totalgio", 500).onBoard(board.rowTexts())) {}

    template <class Kind> Kind* kind() {
        for (PieceDefinition* candidate : gm->pieceTypes) {
            if (auto* found = dynamic_cast<Kind*>(candidate)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST(PowerSettling, AStoppedSweepLeavesTheBoardFreeToSettle) {
    TestBoard board;
    board.set(3, 4, "F").set(4, 4, "2");
    SettlingLevel level(board);
    level.engine.runFor(0.5);
    level.drag(3, 4, 4, 4);
    level.engine.runFor(1.0);
    ASSERT_FALSE(level.gm->checkedPossibleMove) << "the sweep has not begun to strike yet";
    SpecialFive* five = level.kind<SpecialFive>();
    ASSERT_NE(five, nullptr);
    five->stopAllRoutines();
    level.engine.runFor(3.0);
    EXPECT_TRUE(level.gm->checkedPossibleMove);
}

// ---------------------------------------------------------------------------------------------
// The reshuffle.

// A board with no move, holding a line piece, a bomb, a five piece walled in by worms, and worms:
// each special stands in its cell's own colour, so none of them makes a move.
TestBoard stuckBoardWithSpecials() {
    TestBoard board;
    board.set(1, 1, "H3").set(5, 6, "B2").set(0, 0, "F").set(1, 0, "W0").set(0, 1, "W1");
    return board;
}

struct Kept {
    int x;
    int y;
    const char* token;
};

// A worm's look is chosen when it is dressed, so only its kind is compared.
const std::vector<Kept> keptPieces = {{1, 1, "H3"}, {5, 6, "B2"}, {0, 0, "F"}, {1, 0, "W"}, {0, 1, "W"}};

TEST(Reshuffle, KeepsSpecialsAndWormsAndDealsNoLineButAMove) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const Report report = play(stuckBoardWithSpecials(), json::array(), 4.0, seed);
        const auto reshuffles = eventsOf(report, "reshuffle");
        ASSERT_EQ(reshuffles.size(), 1u) << "seed " << seed;
        const double dealtAt = reshuffles[0]["t"].get<double>();
        for (const Kept& kept : keptPieces) {
            EXPECT_EQ(tokenAt(report, kept.x, kept.y).substr(0, std::string(kept.token).size()), kept.token)
                << "seed " << seed << " at (" << kept.x << "," << kept.y << ")";
        }
        for (const auto& match : eventsOf(report, "match")) {
            ADD_FAILURE() << "seed " << seed << ": a ready-made line fired at " << match["t"].get<double>();
        }
        EXPECT_EQ(eventsOf(report, "noMoreMoves").size(), 1u) << "seed " << seed << ": the deal had no move";
        EXPECT_GT(lastTimeOf(report, "stabilize"), dealtAt) << "seed " << seed;
    }
}

// A swap taken back while the deal lands would put two dealt fruits back where the old board had
// them: the deal waits until the swap has gone back.
TEST(Reshuffle, WaitsForASwapOnItsWayBack) {
    const double noMoves =
        eventsOf(play(stuckBoardWithSpecials(), json::array(), 3.0), "noMoreMoves")[0]["t"];
    for (double before : {0.35, 0.25, 0.15, 0.05}) {
        const double at = noMoves + 2.0 - before;
        const Report report = play(stuckBoardWithSpecials(), json::array({drag(at, 3, 3, 4, 3)}), 6.0);
        ASSERT_EQ(eventsOf(report, "swapBack").size(), 1u) << "drag at " << at;
        const double dealtAt = eventsOf(report, "reshuffle").at(0)["t"];
        EXPECT_GE(dealtAt, at + 0.4 - 1e-6) << "drag at " << at;
        for (const auto& match : eventsOf(report, "match")) {
            ADD_FAILURE() << "drag at " << at << ": a line fired at " << match["t"].get<double>();
        }
        EXPECT_GT(lastTimeOf(report, "stabilize"), dealtAt) << "drag at " << at;
    }
}

// Two cells apart, with holes all around, no deal can ever make a move: the game says so and
// goes on reshuffling instead of stopping.
TEST(Reshuffle, WithoutAnyPossibleMoveSaysSoAndPlaysOn) {
    std::vector<std::array<int, 3>> holes;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 9; ++y) {
            if (!(y == 0 && (x == 0 || x == 2))) {
                holes.push_back({x, y, 1});
            }
        }
    }
    const json scenario = {
        {"level", testLevel(holes)}, {"seed", 1}, {"until", 8.0}, {"prefs", {{"totalgio", 500}}}};
    ScenarioOutcome outcome = runScenario(scenario);
    ASSERT_EQ(outcome.status, ScenarioOutcome::Status::reported) << outcome.error;
    const std::string log = outcome.report["log"].dump();
    EXPECT_NE(log.find("No reshuffle without a ready-made line and with a move in 50 deals"),
              std::string::npos)
        << log;
    EXPECT_GE(eventsOf(outcome.report, "reshuffle").size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// The hint and the sweep's flights.

// Degrees folded into (-180, 180].
float folded(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) {
        d -= 360.f;
    }
    return d <= -180.f ? d + 360.f : d;
}

TEST(Hint, TheHintedFruitSwingsTwentyDegreesEachWay) {
    TestBoard board;
    board.set(3, 4, "F").set(4, 4, "2");
    SettlingLevel level(board);
    level.engine.runFor(5.6);
    ASSERT_EQ(level.gm->suggestedPieces.size(), 1u);
    GameObject* shown = level.gm->suggestedPieces[0].get();
    ASSERT_NE(shown, nullptr);
    float least = 0.f;
    float most = 0.f;
    for (int frame = 0; frame < 120; ++frame) {
        level.engine.step();
        const float angle = folded(shown->transform.localRotation);
        least = std::min(least, angle);
        most = std::max(most, angle);
    }
    EXPECT_GE(least, -20.001f);
    EXPECT_LE(most, 20.001f);
    EXPECT_LT(least, -15.f) << "the swing reaches toward -20";
    EXPECT_GT(most, 15.f) << "the swing reaches toward +20";
}

// A five dragged onto a fruit takes the fruit's cell; the fruit, seen where it stood, is where
// its flight must go, not the cell the five came from.
TEST(ColourSweep, EachFlightAimsAtThePieceItStrikes) {
    TestBoard board;
    board.set(3, 4, "F").set(4, 4, "2");
    SettlingLevel level(board);
    level.engine.runFor(0.5);
    const Vec3 fiveCame = level.gm->iBoard(3, 4).position;
    const Vec3 fruitStood = level.gm->iBoard(4, 4).position;
    level.drag(3, 4, 4, 4);
    std::map<uint64_t, Vec3> lastSeen;
    for (int frame = 0; frame < 300; ++frame) {
        level.engine.step();
        for (GameObject* object : level.engine.activeScene().rootObjects()) {
            if (object->name == "rainbow") {
                lastSeen[object->id()] = object->transform.position();
            }
        }
    }
    auto landedAt = [&](Vec3 at) {
        return std::any_of(lastSeen.begin(), lastSeen.end(), [&](const auto& seen) {
            return std::abs(seen.second.x - at.x) < 0.01f && std::abs(seen.second.y - at.y) < 0.01f;
        });
    };
    ASSERT_FALSE(lastSeen.empty());
    EXPECT_TRUE(landedAt(fruitStood)) << "no flight reached the swapped fruit";
    EXPECT_FALSE(landedAt(fiveCame)) << "a flight went to the cell the five came from";
}

} // namespace
