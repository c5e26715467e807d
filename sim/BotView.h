#pragma once

#include "engine/Enums.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace orchard {

// What a player sees of a level in play, as the report shows it: the board's tokens and panels
// (rows top first), the goal, the booster tray, score and moves, and how long play has gone on.
struct BotView {
    std::string gameState;
    std::vector<std::string> board;
    std::vector<std::vector<int>> panels;
    nlohmann::ordered_json goal;
    nlohmann::ordered_json tray;
    long long score = 0;
    int moves = 0;
    // Frames since play started; a move answered now is made on this frame.
    int frame = 0;
    // The fruit colour each mission item asks for, item by item as goal["missions"], as the level's
    // popup tells the player; -1 for an item that is no fruit.
    std::vector<int> missionColours;
    // Once play has stopped, whether the level was won.
    std::optional<bool> won;
};

// A move as a player makes it: a drag from one cell onto a neighbour, in board cells {x, y}.
struct BotMove {
    ArrayRef from{};
    ArrayRef to{};
    bool operator==(const BotMove&) const = default;
};

} // namespace orchard
