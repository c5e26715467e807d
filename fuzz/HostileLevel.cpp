/*
 * Builds a level and a list of player actions as JSON, mostly well formed so that they get beyond
 * the first checks, with odd values mixed in at set chances. hostileLevel fills one object key by
 * key, and its fruits come before its missions because the missions pick their names from them.
 * hostileActions stands apart from the level and shares only the board size with it.
 */
#include "fuzz/HostileLevel.h"

#include "scenes/GameTemplates.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orchard::fuzzing {

namespace {

using json = nlohmann::json;

// These three repeat the limits in fuzz/FuzzEntries.cpp; if they drift apart, the boards made here
// no longer fit the checker's scene.
constexpr int boardWidth = 7;
constexpr int boardHeight = 9;
constexpr int panelKinds = 8;

// Usually a few different fruits the game has art for, so that the level passes its checks.
json fruitSet(EdgeValues& edge) {
    // This branch may repeat fruits, hold values that are not names, or be empty.
    if (edge.chance(0.2f)) {
        return edge.listOf([&] { return edge.nameFrom(fruitNames()); });
    }
    std::vector<std::string> fruits = fruitNames();
    json set = json::array();
    // Gives 2 up to the number of fruits, but no more than 9: with 5 fruits below(4) gives 0 to 3,
    // so the count is 2 to 5. It needs at least two fruit names, as below(0) would wrap.
    const size_t count = 2 + edge.below(std::min<size_t>(fruits.size(), 9) - 1);
    for (size_t i = 0; i < count; ++i) {
        const size_t pick = edge.below(fruits.size());
        set.push_back(fruits[pick]);
        // A picked fruit leaves the pool, so the set has no duplicates.
        fruits.erase(fruits.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return set;
}

json panels(EdgeValues& edge) {
    if (edge.chance(0.05f)) {
        return edge.listOf([&] { return edge.integer(); });
    }
    const bool plain = edge.chance(0.5f);
    json num = json::array();
    for (int i = 0; i < boardWidth * boardHeight; ++i) {
        // One byte settles most cells. With the input used up it reads 0, so the rest of the board
        // becomes kind 0.
        const uint8_t kind = edge.byte();
        if (kind == 255) {
            num.push_back(edge.integer());
        } else {
            // On a plain board bytes 0 to 199 give kind 0 and 200 to 254 still vary, so 203 gives
            // 3. On the others the remainder decides alone.
            num.push_back(plain && kind < 200 ? 0 : kind % panelKinds);
        }
    }
    return num;
}

json missions(EdgeValues& edge, const json& fruits) {
    std::vector<std::string> names = fruitNames();
    // Missions usually ask for fruits the level has. If none of its entries is a string, names
    // ends up empty and nameFrom returns arbitrary values.
    if (fruits.is_array() && !fruits.empty() && edge.chance(0.9f)) {
        names.clear();
        for (const json& fruit : fruits) {
            if (fruit.is_string()) {
                names.push_back(fruit.get<std::string>());
            }
        }
    }
    return edge.listOf([&] {
        return json{{"name", edge.nameFrom(names)}, {"amount", edge.mostly([&] { return edge.integer(); })}};
    });
}

// One goal at a time, as the shipped levels have them, unless the input says otherwise.
void addGoals(EdgeValues& edge, json& level) {
    static const char* goals[] = {"taregtScore", "targetFruit", "targetBug", "targetBom"};
    static const char* limits[] = {"targetMove", "targetTime"};
    level[goals[edge.below(std::size(goals))]] = true;
    level[limits[edge.below(std::size(limits))]] = true;
    for (const char* key :
         {"targetTime", "targetMove", "taregtScore", "targetFruit", "targetBug", "targetBom"}) {
        // Runs after the goal and limit are set, so it can add a second one or switch the chosen
        // one off.
        if (edge.chance(0.1f)) {
            level[key] = edge.mostly([&] { return json(edge.chance(0.5f)); });
        }
    }
}

// The shape is tested before the elements are read, and the range in 64 bits before neighbourOf
// narrows to int. UINT64_MAX turns into -1 here and is refused.
bool onBoard(const json& cell) {
    return cell.is_array() && cell.size() == 2 && cell[0].is_number_integer() &&
           cell[1].is_number_integer() && cell[0].get<int64_t>() >= 0 &&
           cell[0].get<int64_t>() < boardWidth && cell[1].get<int64_t>() >= 0 &&
           cell[1].get<int64_t>() < boardHeight;
}

json neighbourOf(EdgeValues& edge, const json& cell) {
    if (!onBoard(cell) || edge.chance(0.05f)) {
        return edge.cell(boardWidth, boardHeight);
    }
    static const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const auto& step = steps[edge.below(4)];
    // Clamping can undo the step: from x 0 a step of -1 stays at 0, and the drag ends on the cell
    // it began on.
    const int x = std::clamp(cell[0].get<int>() + step[0], 0, boardWidth - 1);
    const int y = std::clamp(cell[1].get<int>() + step[1], 0, boardHeight - 1);
    return {x, y};
}

json action(EdgeValues& edge) {
    static const std::vector<std::string> buttons = {"bua", "bantay", "binhthuoc", "binhxit", "btnMenu"};
    json step = {{"at", edge.seconds()}};
    const json from = edge.cell(boardWidth, boardHeight);
    // Roughly 85 in 100 actions are drags; the rest split evenly between taps and buttons.
    if (edge.chance(0.85f)) {
        step["drag"] = {from, neighbourOf(edge, from)};
    } else if (edge.chance(0.5f)) {
        step["tap"] = from;
    } else {
        step["button"] = edge.nameFrom(buttons);
    }
    return step;
}

} // namespace

json hostileLevel(EdgeValues& edge) {
    json level = json::object();
    level["num"] = panels(edge);
    level["loaiqua"] = fruitSet(edge);
    addGoals(edge, level);
    level["move"] = edge.mostly([&] { return edge.chance(0.5f) ? json(30) : edge.integer(); });
    level["timeGiven"] = edge.mostly([&] { return edge.chance(0.5f) ? json(60) : edge.number(); });
    for (const char* key : {"score1", "score2", "score3", "soluongBom"}) {
        // Each optional key is left out about three times in ten, so levels without it are tried
        // too.
        if (edge.chance(0.7f)) {
            level[key] = edge.mostly([&] { return edge.integer(); });
        }
    }
    if (edge.chance(0.7f)) {
        level["lstMissionFruitAmout"] = missions(edge, level["loaiqua"]);
    }
    if (edge.chance(0.7f)) {
        level["soluongSau"] = edge.mostly([&] {
            // Usually a pair of integers, otherwise a list of any length, including none.
            return edge.chance(0.8f) ? json{edge.integer(), edge.integer()}
                                     : edge.listOf([&] { return edge.integer(); });
        });
    }
    return level;
}

json hostileActions(EdgeValues& edge) {
    return edge.listOf([&] { return action(edge); });
}

} // namespace orchard::fuzzing
