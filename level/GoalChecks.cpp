/*
 * Checks a level's fruit set, goals and limits, and explains the first problem found. Each check
 * returns an empty string when the level passes and a message otherwise, so the order of the tests
 * decides which problem is reported. checkGoals combines the smaller checks: conflicting goals,
 * then missions or worm counts, then room in the goal panel, then star scores.
 */
#include "level/LevelChecks.h"

#include <algorithm>
#include <charconv>

namespace orchard {

namespace {

// One colour cannot make a move that leaves the board, so refills would match for ever.
constexpr size_t minFruitKinds = 2;
// These bounds are inclusive: the tests below refuse only values beyond them.
constexpr int maxWormsPerKind = LevelBounds::maxWormsPerKind;
constexpr int maxFruitPerMission = LevelBounds::maxFruitPerMission;
constexpr int maxMoves = LevelBounds::maxMoves;
constexpr float maxSeconds = LevelBounds::maxSeconds;
constexpr int maxFruitBombs = LevelBounds::maxFruitBombs;
constexpr int maxStarScore = LevelBounds::maxStarScore;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The shortest text that reads back as the same number.
std::string shortest(float value) {
    // The buffer has room for the shortest form of any float, so the conversion cannot run out of
    // space. No terminator is written, which is why the string is built from the two ends.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

template <class T> bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string checkMissions(const GP_ClassData& level, const LevelLimits& limits) {
    std::vector<std::string> seen;
    for (const MissionType& mission : level.lstMissionFruitAmout) {
        if (!contains(level.loaiqua, mission.name)) {
            return "mission fruit " + quoted(mission.name) + " is not in \"loaiqua\"";
        }
        // addFruitItem lists only fruits whose icon it finds, so a mission without one would
        // silently drop out of the goal.
        if (!contains(limits.missionIcons, mission.name)) {
            return "mission fruit " + quoted(mission.name) + " has no icon";
        }
        // A caught fruit finds its item by name, so two items must not share one. Only earlier
        // missions are in the list, so the second of a pair is the one reported.
        if (contains(seen, mission.name)) {
            return "mission fruit " + quoted(mission.name) + " is listed twice";
        }
        if (mission.amount < 0 || mission.amount > maxFruitPerMission) {
            return "mission fruit " + quoted(mission.name) + " asks for " + std::to_string(mission.amount) +
                   "; a mission asks for 0 to " + std::to_string(maxFruitPerMission);
        }
        seen.push_back(mission.name);
    }
    return {};
}

// Must agree with the number of items LoadJsonData asks SetupTypefruit for: one per fruit mission,
// or two for worms whatever their counts.
size_t missionItems(const GP_ClassData& level) {
    if (level.targetFruit) {
        return level.lstMissionFruitAmout.size();
    }
    return level.targetBug ? 2 : 0;
}

// Exactly the first two counts are used, one per worm kind.
std::string checkWormCounts(const GP_ClassData& level) {
    // A shorter list passes, since a missing count is later read as 0.
    for (size_t i = 0; i < 2 && i < level.soluongSau.size(); ++i) {
        const int count = level.soluongSau[i];
        if (count < 0 || count > maxWormsPerKind) {
            return "\"soluongSau\"[" + std::to_string(i) + "] is " + std::to_string(count) +
                   "; a worm count runs from 0 to " + std::to_string(maxWormsPerKind);
        }
    }
    return {};
}

std::string checkThresholds(const GP_ClassData& level) {
    const std::pair<const char*, int> thresholds[] = {
        {"score1", level.score1}, {"score2", level.score2}, {"score3", level.score3}};
    for (const auto& [key, score] : thresholds) {
        if (score < 0) {
            return quoted(key) + " is " + std::to_string(score) + "; star scores cannot be negative";
        }
        if (score > maxStarScore) {
            return quoted(key) + " is " + std::to_string(score) + "; star scores run up to " +
                   std::to_string(maxStarScore);
        }
    }
    // Equal neighbours are in order. With 100, 100 and 300, a score of 101 earns two stars at
    // once, and no score earns exactly one.
    if (level.score1 > level.score2 || level.score2 > level.score3) {
        return "star scores out of order: \"score1\" " + std::to_string(level.score1) + ", \"score2\" " +
               std::to_string(level.score2) + ", \"score3\" " + std::to_string(level.score3);
    }
    return {};
}

} // namespace

std::string checkFruitSet(const GP_ClassData& level, const LevelLimits& limits) {
    if (level.loaiqua.size() < minFruitKinds) {
        return "\"loaiqua\" names " + std::to_string(level.loaiqua.size()) +
               " fruits; a level needs at least " + std::to_string(minFruitKinds);
    }
    for (size_t i = 0; i < level.loaiqua.size(); ++i) {
        const std::string& fruit = level.loaiqua[i];
        // When no hasFruitArt is set, the fruit is refused rather than the empty callback being
        // called.
        if (!limits.hasFruitArt || !limits.hasFruitArt(fruit)) {
            return "\"loaiqua\"[" + std::to_string(i) + "] " + quoted(fruit) + " has no fruit art";
        }
        // Searches only the entries before this one, so a fruit never matches itself; in {"a",
        // "b", "a"} the third entry is refused.
        if (std::find(level.loaiqua.begin(), level.loaiqua.begin() + static_cast<std::ptrdiff_t>(i), fruit) !=
            level.loaiqua.begin() + static_cast<std::ptrdiff_t>(i)) {
            return "\"loaiqua\" names " + quoted(fruit) + " twice";
        }
    }
    return {};
}

// The worm counters are the first two mission items, so fruit items cannot stand before them.
std::string checkGoals(const GP_ClassData& level, const LevelLimits& limits) {
    if (level.targetFruit && level.targetBug) {
        return "\"targetFruit\" and \"targetBug\" are both set; a level has one item goal at most";
    }
    // Missions are checked only when the fruit goal is on; a list left in a level without that
    // goal does not fail it.
    if (std::string why = level.targetFruit ? checkMissions(level, limits) : std::string(); !why.empty()) {
        return why;
    }
    if (std::string why = level.targetBug ? checkWormCounts(level) : std::string(); !why.empty()) {
        return why;
    }
    const size_t items = missionItems(level);
    // A negative slot count is raised to 0 first, because converting it to size_t would give a
    // huge number and let any level through. With 4 slots, a fifth mission is refused.
    if (items > static_cast<size_t>(std::max(limits.missionSlots, 0))) {
        return "the level has " + std::to_string(items) + " mission items; the goal panel holds " +
               std::to_string(limits.missionSlots);
    }
    return checkThresholds(level);
}

std::string checkLimits(const GP_ClassData& level) {
    // The limits are checked even when the goal or limit they belong to is switched off.
    if (level.move < 0 || level.move > maxMoves) {
        return "\"move\" is " + std::to_string(level.move) + "; a level allows 0 to " +
               std::to_string(maxMoves) + " moves";
    }
    // Written as a negated range so that NaN is refused too: it fails every comparison, and would
    // slip past a test for below 0 or above the maximum.
    if (!(level.timeGiven >= 0.f && level.timeGiven <= maxSeconds)) {
        return "\"timeGiven\" is " + shortest(level.timeGiven) + "; a level lasts 0 to " +
               shortest(maxSeconds) + " seconds";
    }
    if (level.soluongBom < 0 || level.soluongBom > maxFruitBombs) {
        return "\"soluongBom\" is " + std::to_string(level.soluongBom) + "; a level has 0 to " +
               std::to_string(maxFruitBombs) + " fruit bombs";
    }
    return {};
}

} // namespace orchard
