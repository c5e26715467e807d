#pragma once

#include "engine/Enums.h"
#include "platform/DateTime.h"
#include "platform/MemoryPrefs.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

// The longest play a scenario may ask for, in seconds of game time: the simulator steps every
// frame up to the last action and `until`, so an unbounded time would never finish.
inline constexpr double longestRun = 600.0;
// Random drags are played like written ones; a bound keeps a run to minutes.
inline constexpr int mostRandomDrags = 10000;

// One timed pointer action of a scenario.
struct Action {
    double at = 0.0;
    std::string type;
    std::vector<ArrayRef> cells;
    std::string button;
    // "clockForward": how far the local date and time jump, in seconds.
    int clockSeconds = 0;
    // Where the action came from ("actions[3]", "random drag 5"), for error messages.
    std::string origin;
    // Drawn from the seed rather than written in the scenario.
    bool random = false;
};

// A scenario as read and checked, ready to play.
struct Plan {
    nlohmann::json level;
    int levelNumber = 1;
    bool inlineLevel = false;
    // A scenario that starts outside the level may leave the chosen level to its prefs.
    bool levelGiven = true;
    // "GameMenu", "GameMap" or "GamePlay".
    std::string startScene = "GamePlay";
    // The local date and time the game sees; the clock stands still unless an action moves it.
    std::optional<LocalDateTime> now;
    uint64_t seed = 1;
    nlohmann::json settings = nlohmann::json::object();
    MemoryPrefs::Values prefs;
    std::vector<std::string> board;
    bool hasBoard = false;
    std::vector<Action> actions;
    // Drags between random neighbours at random times, added once the board's size is known.
    int randomDrags = 0;
    double until = 2.0;
    // Seconds to play on once the level is over before stopping, even short of `until`.
    std::optional<double> stopAfterEnd;
    // Plays the level with its sounds and board effects; the report is the same without them.
    bool presentation = false;
    // Shows the lessons of the first levels as a new player meets them.
    bool tutorials = false;
    // Keeps the log and the events for the report; a bot game reads its result from the game
    // and has no report to write.
    bool keepsReport = true;
};

// Reads a scenario into a plan; the error says what is wrong and where, empty on success.
std::string readPlan(const nlohmann::json& scenario, Plan& plan);

} // namespace orchard
