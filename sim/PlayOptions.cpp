/*
 * Turns the words after a command into settings, returning an empty text on success and otherwise
 * the message to show. readPlayOptions walks the words as name and value pairs, has readValue
 * store each one, and settles the list of levels last. Values may be stored before they are found
 * faulty, so the options are fit for use only when the returned text is empty.
 */
#include "sim/PlayOptions.h"

#include "sim/Bot.h"
#include "sim/LevelBrief.h"
#include "sim/NumberOption.h"

#include <algorithm>

namespace orchard {

namespace {

std::string botList() {
    std::string names;
    for (const std::string& name : botNames()) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

std::string readGames(const std::string& value, int& games) {
    return readNumber(value, games) && games >= 1 && games <= mostGames
               ? ""
               : "--games needs a number from 1 to " + std::to_string(mostGames);
}

std::string readValue(const std::string& name, const std::string& value, PlayOptions& options) {
    if (name == "--level") {
        // Read into a local first, so a faulty number leaves the levels alone. A repeated --level
        // replaces the earlier one.
        int level = 0;
        if (!readNumber(value, level) || level < 1) {
            return "--level needs a number, 1 or more";
        }
        options.levels = {level};
        return {};
    }
    if (name == "--games") {
        return readGames(value, options.games);
    }
    if (name == "--bot") {
        options.bot = value;
        const auto& names = botNames();
        return std::find(names.begin(), names.end(), value) != names.end()
                   ? ""
                   : "--bot needs one of " + botList();
    }
    if (name == "--jobs") {
        return readNumber(value, options.jobs) && options.jobs >= 1 && options.jobs <= mostJobs
                   ? ""
                   : "--jobs needs a number from 1 to " + std::to_string(mostJobs);
    }
    if (name == "--seed") {
        // The seed is unsigned, and std::from_chars takes no minus sign for such a type, so "-1"
        // is refused rather than wrapped.
        return readNumber(value, options.seed) ? "" : "--seed needs a whole number, 0 or more";
    }
    if (name == "--json") {
        options.jsonPath = value;
        return value.empty() ? "--json needs a file name" : "";
    }
    return "unknown play option " + name;
}

} // namespace

std::string readPlayOptions(const std::vector<std::string>& args, PlayOptions& options) {
    bool hasLevel = false;
    bool all = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Handled before the check for a value, because --all has none and may be the last word.
        if (args[i] == "--all") {
            all = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return "play option " + args[i] + " needs a value";
        }
        if (std::string error = readValue(args[i], args[i + 1], options); !error.empty()) {
            return error;
        }
        hasLevel = hasLevel || args[i] == "--level";
        // Steps over the value; the loop itself steps over the name.
        ++i;
    }
    // The two flags are equal when both or neither was given, and hasLevel tells which.
    if (hasLevel == all) {
        return hasLevel ? "play takes --level N or --all, not both" : "play needs --level N or --all";
    }
    if (all) {
        options.levels.clear();
        for (int level = 1; level <= shippedLevels(); ++level) {
            options.levels.push_back(level);
        }
    }
    return {};
}

std::string readLevelsOptions(const std::vector<std::string>& args, int& games) {
    if (args.empty()) {
        return {};
    }
    if (args.size() != 2 || args[0] != "--games") {
        return "levels takes only --games K";
    }
    return readGames(args[1], games);
}

std::string chartPathFor(const std::string& jsonPath) {
    const std::string extension = ".json";
    // The name must be longer than the extension: "run.json" gives "run.svg" and "run.txt" gives
    // "run.txt.svg", but a bare ".json" gives ".json.svg", not a file with no stem.
    const bool hasExtension =
        jsonPath.size() > extension.size() &&
        jsonPath.compare(jsonPath.size() - extension.size(), extension.size(), extension) == 0;
    return (hasExtension ? jsonPath.substr(0, jsonPath.size() - extension.size()) : jsonPath) + ".svg";
}

} // namespace orchard
