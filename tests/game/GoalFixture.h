#pragma once

#include "LiveLevel.h"
#include "ScenarioFixture.h"

#include "engine/BrixUtils.h"
#include "level/WinningConditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orchard::testing {

// A board with no line and exactly one move (swap (2,0) and (3,0)), so play stays still: no
// cascade scores and no reshuffle while a test looks at the goals.
inline TestBoard stillBoard() {
    TestBoard board;
    board.set(0, 0, "0").set(1, 0, "0").set(2, 0, "1").set(3, 0, "0");
    return board;
}

// The level scene in process, after its first frame: the goal's first status and check passes
// have run, and the following ones come every whole second from now.
struct GoalLevel : LiveLevel {
    WinningConditions* goal = nullptr;

    explicit GoalLevel(const nlohmann::json& level, const nlohmann::json& settings = nlohmann::json::object(),
                       const TestBoard& board = stillBoard(), int levelNumber = 1)
        : LiveLevel(
              LevelSetup().playing(level, levelNumber).withSettings(settings).onBoard(board.rowTexts())) {
        goal = WinningConditions::of(engine);
    }

    // Steps frame by frame until `done` holds or `seconds` have passed; says whether it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double until = engine.time() + seconds;
        while (!done() && engine.time() < until) {
            engine.step();
        }
        return done();
    }

    bool hasResult() const { return !eventsOf(GameEventType::gameOver).empty(); }
    bool finish() {
        return runUntil([this] { return hasResult(); }, 30.0);
    }
};

// The level scene's settings that keep the score where a test put it: no leftovers spent.
inline nlohmann::json keepTheScore() {
    return {{"WinningConditions", {{"specialTheLeftovers", false}, {"popSpecialsBeforeEnd", false}}}};
}

inline nlohmann::json with(nlohmann::json level, const nlohmann::json& changes) {
    level.update(changes);
    return level;
}

// Thresholds 1000 / 2000 / 3000, twenty moves.
inline nlohmann::json starLevel(nlohmann::json level = testLevel()) {
    return with(std::move(level), {{"score1", 1000}, {"score2", 2000}, {"score3", 3000}, {"move", 20}});
}

inline nlohmann::json fruitLevel(const std::string& fruit, int amount) {
    nlohmann::json level = testLevel();
    level["targetFruit"] = true;
    level["lstMissionFruitAmout"] = nlohmann::json::array({{{"name", fruit}, {"amount", amount}}});
    return level;
}

} // namespace orchard::testing
