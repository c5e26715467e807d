#pragma once

#include "sim/Scenario.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace orchard::testing {

// A 7 x 9 board of five fruits laid so that no line exists and no swap makes one;
// tests overwrite the cells that make their point. Cells are [x][y], y = 0 at the bottom.
struct TestBoard {
    std::vector<std::vector<std::string>> cells;

    TestBoard() : cells(7, std::vector<std::string>(9)) {
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 9; ++y) {
                cells[x][y] = std::to_string((x + 2 * y) % 5);
            }
        }
    }
    TestBoard& set(int x, int y, std::string token) {
        cells[x][y] = std::move(token);
        return *this;
    }
    // Scenario rows: top row first, x = 0 first.
    nlohmann::json rows() const {
        nlohmann::json out = nlohmann::json::array();
        for (int y = 8; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < 7; ++x) {
                row += (x ? " " : "") + cells[x][y];
            }
            out.push_back(row);
        }
        return out;
    }
    // The same rows as plain texts, for placing the board on a level built in the test.
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> out;
        for (const auto& row : rows()) {
            out.push_back(row.get<std::string>());
        }
        return out;
    }
};

// A plain move level with five fruits; `panels` lists {x, y, kind} to change from plain cells.
inline nlohmann::json testLevel(const std::vector<std::array<int, 3>>& panels = {}) {
    std::vector<int> num(63, 0);
    for (const auto& [x, y, kind] : panels) {
        num[static_cast<size_t>(y * 7 + x)] = kind;
    }
    return {{"num", num},       {"loaiqua", {"apple", "banana", "grape", "orange", "pear"}},
            {"score1", 100000}, {"score2", 200000},
            {"score3", 300000}, {"targetMove", true},
            {"move", 30}};
}

inline nlohmann::json drag(double at, int x1, int y1, int x2, int y2) {
    return {{"at", at}, {"drag", {{x1, y1}, {x2, y2}}}};
}

// The events of one type, in order.
inline std::vector<nlohmann::ordered_json> eventsOf(const nlohmann::ordered_json& report,
                                                    const std::string& type) {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& event : report["events"]) {
        if (event["type"] == type) {
            found.push_back(event);
        }
    }
    return found;
}

// The board token at {x, y} of a report.
inline std::string tokenAt(const nlohmann::ordered_json& report, int x, int y) {
    const std::string row = report["board"][static_cast<size_t>(8 - y)].get<std::string>();
    size_t start = 0;
    for (int i = 0; i < x; ++i) {
        start = row.find(' ', start) + 1;
    }
    return row.substr(start, row.find(' ', start) - start);
}

inline int panelAt(const nlohmann::ordered_json& report, int x, int y) {
    return report["panels"][static_cast<size_t>(8 - y)][static_cast<size_t>(x)].get<int>();
}

} // namespace orchard::testing
