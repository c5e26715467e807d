/*
 * Reads a level's JSON file for the facts a player is told beforehand, and counts the levels by
 * probing their numbered files in turn.
 */
#include "sim/LevelBrief.h"

#include "platform/native/FileResources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace orchard {

namespace {

std::string levelPath(int level) {
    return defaultAssetsFolder() + "/Level/Level" + std::to_string(level) + ".json";
}

// A colour is the position of the name in the level's own fruit list, so the list's order matters.
int colourOf(const nlohmann::json& fruits, const nlohmann::json& name) {
    const auto found = std::find(fruits.begin(), fruits.end(), name);
    return found == fruits.end() ? -1 : static_cast<int>(found - fruits.begin());
}

} // namespace

LevelBrief levelBrief(int level) {
    std::ifstream file(levelPath(level), std::ios::binary);
    // With exceptions off, a missing or malformed file parses to a discarded value, which the
    // object check below catches.
    const nlohmann::json data = nlohmann::json::parse(file, nullptr, false);
    LevelBrief brief;
    if (!data.is_object()) {
        return brief;
    }
    brief.movesCounted = data.value("targetMove", false);
    brief.moves = data.value("move", 0);
    const nlohmann::json fruits = data.value("loaiqua", nlohmann::json::array());
    const nlohmann::json missions = data.value("lstMissionFruitAmout", nlohmann::json::array());
    for (const nlohmann::json& mission : missions) {
        // An item without a colour still takes a place, keeping the list aligned with the goal's
        // missions.
        brief.missionColours.push_back(mission.is_object() ? colourOf(fruits, mission.value("name", ""))
                                                           : -1);
    }
    return brief;
}

int shippedLevels() {
    int count = 0;
    // Stops at the first gap: files 1, 2 and 4 count as 2.
    while (std::filesystem::exists(levelPath(count + 1))) {
        ++count;
    }
    return count;
}

} // namespace orchard
