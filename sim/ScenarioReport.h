#pragma once

#include "engine/GameEvents.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace orchard {

class Board;
class BoardLayout;
class Engine;
class GameManager;
class WinningConditions;

// What a report adds besides the game's own state: how long it played, its log and its events.
struct ReportTail {
    double playedFor = 0.0;
    std::vector<std::string> logLines;
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
};

// The board as the report shows it, rows top first: each cell's token, or with `panels` each
// cell's panel kind by its number in the level file (-1 for none).
nlohmann::ordered_json boardReport(GameManager& gm, bool panels);
// The cell's panel kind by its number in the level file, -1 for none.
int panelNumber(const Board& cell, const BoardLayout* layout);
// The level's limits and goals as they stand; null when the level has no goal.
nlohmann::ordered_json goalReport(const WinningConditions* goal);
// The booster tray: which booster is armed (null when none), what the player holds of each, and
// how many cells the hand has chosen so far. Null when the scene has no tray.
nlohmann::ordered_json trayReport(Engine& engine);

// Times in a report are rounded to a tenth of a millisecond, so reports compare across machines.
double roundedTime(double seconds);
// One event as the report lists it, `t` seconds after play started.
nlohmann::ordered_json eventJson(const GameEvent& event, double t);
// The report of a played level: its state, board, goal, baskets and stored values, the tail, then
// the shop.
// `gm` is null when no level scene was built.
nlohmann::ordered_json levelReport(Engine& engine, GameManager* gm, const ReportTail& tail);

} // namespace orchard
