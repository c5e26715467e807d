/*
 * Grows one JSON scenario out of the fuzzer's bytes, then has it read from text and played for a
 * short while. The entry point walks a fixed list of member names, drops many by chance and passes
 * the others to addMember, which picks the generator for each. The helpers share no state but
 * their constant lists and edge, through which they draw from the one input. The order of draws
 * therefore decides what a saved input means, and reordering them turns old inputs into different
 * scenarios.
 */
#include "fuzz/EdgeValues.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/HostileLevel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using orchard::fuzzing::EdgeValues;

// A name drawn from a list, or whatever else was drawn, written as text.
std::string textOf(const json& value) {
    // dump would put quotes round a string, so a name is taken as it stands; other values become
    // their JSON text, such as null or 12.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Board rows of the scenario's tokens, mostly 9 rows of 7.
json boardRows(EdgeValues& edge) {
    static const std::vector<std::string> tokens = {".",  "0",  "1",  "2", "3", "4",  "5",  "8",  "9",
                                                    "H3", "V0", "B2", "F", "S", "W0", "W1", "W9", "X"};
    const size_t rows = edge.chance(0.8f) ? 9 : edge.below(24);
    json board = json::array();
    for (size_t r = 0; r < rows; ++r) {
        const size_t cells = edge.chance(0.9f) ? 7 : edge.below(24);
        std::string row;
        for (size_t c = 0; c < cells; ++c) {
            // The space goes before each token but the first, so F followed by 1 makes "F 1".
            row += (c ? " " : "") + textOf(edge.nameFrom(tokens));
        }
        board.push_back(edge.mostly([&] { return json(row); }));
    }
    return board;
}

json settings(EdgeValues& edge) {
    static const std::vector<std::pair<const char*, std::vector<std::string>>> kinds = {
        {"GameManager",
         {"boardWidth",
          "boardHeight",
          "size",
          "spacingPercentage",
          "paddingPercentage",
          "NumOfActiveType",
          "eliminatePreStartMatch",
          "moveOnlyAfterSettle",
          "movingResetsCombo",
          "appearModeDelay",
          "appearModeSpeed",
          "delayedGravity",
          "gravityDelayTime",
          "gravityDropSpeed",
          "acceleratedVelocity",
          "pieceDropExtraEffect",
          "matchCheckSpeed",
          "gameUpdateSpeed",
          "noMoreMoveResetTime",
          "suggestionTimer",
          "gemSwitchSpeed"}},
        {"WinningConditions",
         {"startGameImmediately", "checkSpeed", "specialTheLeftovers", "secondsPerSpecial", "movesPerSpecial",
          "popSpecialsBeforeEnd", "isTimerGame", "TimeGiven", "isMaxMovesGame", "allowedMoves",
          "scoreToReach", "scoreMilestone2", "scoreMilestone3", "isGetTypesGame"}},
        {"NormalPiece", {"weightedSpawn", "weights"}},
    };
    json values = json::object();
    const size_t count = edge.below(4);
    for (size_t i = 0; i < count; ++i) {
        const auto& [kind, fields] = kinds[edge.below(kinds.size())];
        const std::string field = textOf(edge.nameFrom(fields));
        // Indexing twice creates the inner object on first use, so fields of one kind gather under
        // it, and a field drawn again replaces its earlier value. Only weights is given a list.
        values[kind][field] = field == "weights"
                                  ? edge.listOf([&] { return edge.number(); })
                                  : (edge.chance(0.3f) ? json(edge.chance(0.5f)) : edge.number());
    }
    return values;
}

json prefs(EdgeValues& edge) {
    static const std::vector<std::string> keys = {"level",        "levelmax", "DataMap",     "totalcoin",
                                                  "totalgio",     "totalbua", "totalbantay", "totalbinhthuoc",
                                                  "totalbinhxit", "time",     "item",        "score"};
    json values = json::object();
    const size_t count = edge.below(5);
    for (size_t i = 0; i < count; ++i) {
        // The right side of an assignment is evaluated first, so the value is drawn before its
        // key; splitting this into key, then value would change what an input means. textOf is
        // needed because an object key must be a string. A repeated key keeps its last value.
        values[textOf(edge.nameFrom(keys))] = edge.anything();
    }
    return values;
}

json action(EdgeValues& edge) {
    static const std::vector<std::string> buttons = {
        "bua",        "bantay",        "binhthuoc",
        "binhxit",    "btnMenu",       "btnNext",
        "btnRetry",   "btnCloseWin",   "btnSound",
        "btnBack",    "ButtonPlay",    "ButtonSpin",
        "spinButton", "spinBuyYes",    "Level1",
        "Level3",     "btnPlay",       "btnShop",
        "btnMore",    "tutorialClose", "LayerShop/LayerItem/bua"};
    json step = {{"at", edge.seconds()}};
    switch (edge.below(4)) {
    case 0:
        // The two cells are drawn independently, so a drag may join cells that are not neighbours.
        step["drag"] = {edge.cell(7, 9), edge.cell(7, 9)};
        break;
    case 1:
        step["tap"] = edge.cell(7, 9);
        break;
    case 2:
        step["button"] = edge.nameFrom(buttons);
        break;
    default:
        step["clockForward"] = edge.integer();
    }
    return step;
}

void addMember(EdgeValues& edge, json& scenario, const std::string& key) {
    if (key == "scene") {
        scenario[key] = edge.nameFrom({"GameMenu", "GameMap", "GamePlay"});
    } else if (key == "now") {
        scenario[key] =
            edge.nameFrom({"12/23/2026 9:00:00 AM", "2/29/2024 11:59:59 PM", "1/1/1970 12:00:00 AM",
                           "13/40/2026 25:61:61 PM", "12/31/9999 11:59:59 PM"});
    } else if (key == "level") {
        scenario[key] = edge.mostly([&] { return orchard::fuzzing::hostileLevel(edge); });
    } else if (key == "board") {
        scenario[key] = edge.mostly([&] { return boardRows(edge); });
    } else if (key == "settings") {
        scenario[key] = edge.mostly([&] { return settings(edge); });
    } else if (key == "prefs") {
        scenario[key] = edge.mostly([&] { return prefs(edge); });
    } else if (key == "actions") {
        // Each action draws its own time, so the list need not run in time order.
        scenario[key] = edge.mostly([&] { return edge.listOf([&] { return action(edge); }); });
    } else if (key == "until" || key == "stopAfterEnd") {
        scenario[key] = edge.seconds();
    } else if (key == "presentation" || key == "tutorials") {
        scenario[key] = edge.mostly([&] { return json(edge.chance(0.5f)); });
    } else {
        // levelNumber, seed, randomDrags and unknown end up here, as would any name added to the
        // list without a branch of its own.
        scenario[key] = edge.mostly([&] { return edge.integer(); });
    }
}

} // namespace

// Scenarios of every member the reader knows, with edge values, read and played briefly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> members = {
        "scene",    "now",          "levelNumber",  "level",     "seed",
        "settings", "prefs",        "board",        "actions",   "randomDrags",
        "until",    "stopAfterEnd", "presentation", "tutorials", "unknown"};
    FuzzedDataProvider provider(data, size);
    EdgeValues edge(provider);
    json scenario = json::object();
    for (const std::string& member : members) {
        // With even draws a scenario has about five of the 15 members: 2 at 0.6 and 13 at 0.3 make
        // 5.1. A member left out uses up this draw alone.
        if (edge.chance(member == "levelNumber" || member == "actions" ? 0.6f : 0.3f)) {
            addMember(edge, scenario, member);
        }
    }
    orchard::fuzzing::playScenarioBriefly(orchard::fuzzing::scenarioText(scenario));
    return 0;
}
