#pragma once

#include "sim/Replay.h"

#include <cstddef>
#include <optional>
#include <string>

namespace orchard {

class Engine;

// Sets a game up as a recorded level started (its prefs, its view, its frame and its chance)
// and loads the level. The game's scenes must be registered already.
void startReplay(Engine& engine, const Replay& replay);

// Plays a recording's inputs into a game in place of a player, each on its frame.
class ReplayFeeder {
public:
    explicit ReplayFeeder(Replay recorded) : replay(std::move(recorded)) {}

    // Feeds the views and inputs due on the game's frame; call before each step.
    void feedDue(Engine& engine);
    bool isOver(Engine& engine) const;
    const Replay& recording() const { return replay; }
    // The first point where the game stood otherwise than the recording says, if any.
    const std::optional<std::string>& firstDifference() const { return difference; }
    // Compares the game's end with the recording's, when that has not parted already.
    void compareEnd(const nlohmann::ordered_json& state);

private:
    void checkMark(Engine& engine);
    void differs(uint64_t frame, const std::string& recorded, const std::string& replayed);

    Replay replay;
    size_t nextInput = 0;
    size_t nextView = 0;
    size_t nextMark = 0;
    std::optional<std::string> difference;
};

} // namespace orchard
