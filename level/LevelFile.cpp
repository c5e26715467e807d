/*
 * Turns level text into a GP_ClassData that the scene can play, or into a failure with a readable
 * reason. parseLevelFile maps the JSON first, then runs a table of checks against the limits the
 * caller gathered from the scene, and the first reason found ends the run. The checks here cover
 * list sizes, index ranges and fruit names; those from LevelChecks.h follow and build on them.
 * loadChosenLevelText supplies the text for the level number held in the preferences.
 */
#include "level/LevelFile.h"

#include "level/LevelChecks.h"
#include "meta/Data.h"
#include "platform/Engine.h"
#include "platform/JsonMapper.h"

#include <cstdint>
#include <string>

namespace orchard {

namespace {

// Colour indices live in fixed tables of nine (match counts, colour weights, colour offsets).
constexpr size_t maxFruitKinds = 9;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// An empty list passes here, as only the upper bound and the spelling of each name are looked at.
std::string checkFruits(const GP_ClassData& level) {
    if (level.loaiqua.size() > maxFruitKinds) {
        return "\"loaiqua\" names " + std::to_string(level.loaiqua.size()) + " fruits; at most " +
               std::to_string(maxFruitKinds) + " can be in play";
    }
    for (size_t i = 0; i < level.loaiqua.size(); ++i) {
        if (!isPlainFruitName(level.loaiqua[i])) {
            return "\"loaiqua\"[" + std::to_string(i) + "] " + inQuotes(level.loaiqua[i]) +
                   " is not a plain fruit name";
        }
    }
    return {};
}

// Only the first width x height entries belong to cells; the rest of the list is never read.
std::string checkPanels(const GP_ClassData& level, const LevelLimits& limits) {
    // Widened before multiplying, so that large board sizes cannot overflow int. A 9x9 board needs
    // 81 entries: 80 are refused, 90 pass with the last nine ignored.
    const int64_t cells = int64_t{limits.boardWidth} * limits.boardHeight;
    if (static_cast<int64_t>(level.num.size()) < cells) {
        return "\"num\" has " + std::to_string(level.num.size()) + " entries; the " +
               std::to_string(limits.boardWidth) + "x" + std::to_string(limits.boardHeight) +
               " board needs " + std::to_string(cells);
    }
    for (int64_t i = 0; i < cells; ++i) {
        const int kind = level.num[static_cast<size_t>(i)];
        // Kinds count from zero: with 12 panel kinds, 11 is the highest accepted.
        if (kind < 0 || kind >= limits.panelKinds) {
            return "\"num\"[" + std::to_string(i) + "] is " + std::to_string(kind) + "; the board has " +
                   std::to_string(limits.panelKinds) + " panel kinds";
        }
    }
    return {};
}

// Worm counters and icons are addressed as kind 1 and kind 2, so both must exist.
std::string checkWorms(const GP_ClassData& level, const LevelLimits& limits) {
    if (!level.targetBug) {
        return {};
    }
    // Entries past the second are neither refused nor looked at.
    if (level.soluongSau.size() < 2) {
        return "a worm level needs two \"soluongSau\" entries, found " +
               std::to_string(level.soluongSau.size());
    }
    if (limits.wormIcons < 2) {
        return "a worm level needs two worm icons, the scene has " + std::to_string(limits.wormIcons);
    }
    return {};
}

} // namespace

Result<GP_ClassData> parseLevelFile(std::string_view text, const LevelLimits& limits) {
    Result<GP_ClassData> parsed = fromJsonText<GP_ClassData>(text);
    if (!parsed) {
        return parsed;
    }
    // In this order, each only once the ones before it passed: the board checks read panel
    // lists already known to cover the board.
    using Check = std::string (*)(const GP_ClassData&, const LevelLimits&);
    // The lambdas drop the limits argument for checks that don't take it; capturing nothing, they
    // convert to the plain function pointer.
    const Check checks[] = {
        [](const GP_ClassData& level, const LevelLimits&) { return checkFruits(level); },
        checkPanels,
        checkWorms,
        checkFruitSet,
        checkBoard,
        checkGoals,
        [](const GP_ClassData& level, const LevelLimits&) { return checkLimits(level); },
    };
    for (Check check : checks) {
        if (std::string why = check(*parsed, limits); !why.empty()) {
            return Result<GP_ClassData>::failure(why);
        }
    }
    return parsed;
}

bool isPlainFruitName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        // Spelled-out ranges keep the answer independent of the locale, and bytes of accented
        // letters are refused. With '/' and '.' refused too, a name stays a single part of a path.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

std::optional<std::string> loadChosenLevelText(Engine& engine) {
    const int level = engine.prefs().getInt(Data::level);
    std::optional<std::string> text = engine.resources().loadText("Level/Level" + std::to_string(level));
    if (!text) {
        engine.log().write("null file");
    }
    return text;
}

} // namespace orchard
