/*
 * Checks a scenario's JSON and turns it into a Plan, one small reader for each part. A reader
 * returns an empty string when its part is good and otherwise a message for the scenario's writer,
 * and readPlan() stops at the first message. Parts that are left out keep the Plan's defaults.
 * After an error the Plan may be partly filled, so it must not be played.
 */
#include "sim/ScenarioPlan.h"

#include "meta/SpinTime.h"
#include "scenes/SceneSettings.h"
#include "sim/JsonNesting.h"
#include "sim/JsonNumbers.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace orchard {

namespace {

using json = nlohmann::json;

// No scenario or level file needs more than a handful of levels of lists and objects.
constexpr std::size_t deepestNesting = 64;
// A board wider or taller than this no longer fits a phone screen, and every board pass costs
// width x height.
constexpr int widestBoard = 20;

// A JSON value built in code from a signed int is not stored as unsigned even when it is positive,
// so that case is tested apart. Negative numbers and fractions are refused, 1.0 included.
bool readSeed(const json& value, uint64_t& seed) {
    if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<int64_t>() >= 0)) {
        return false;
    }
    seed = value.get<uint64_t>();
    return true;
}

// Only the form is checked, two numbers that fit an int; whether the cell lies on the board is not
// asked here. The cell is left untouched on failure.
bool readCell(const json& value, ArrayRef& cell) {
    if (!value.is_array() || value.size() != 2 || !fitsInt(value[0]) || !fitsInt(value[1])) {
        return false;
    }
    cell = {value[0].get<int>(), value[1].get<int>()};
    return true;
}

// The type is tested first because get<double>() throws on a string or a list. Both ends of the
// range are allowed.
bool isTime(const json& value) {
    return value.is_number() && value.get<double>() >= 0 && value.get<double>() <= longestRun;
}

// The first kind found wins, in the order drag, tap, button, clockForward, so an action with both
// "drag" and "tap" is a drag. A bad drag or tap ends with its own message, while a "button" that
// is not a string is passed over and the search goes on.
std::string readAction(const json& value, Action& action) {
    if (!value.is_object() || !value.contains("at") || !isTime(value["at"])) {
        return "every action needs \"at\": a number of seconds from 0 to 600";
    }
    action.at = value["at"].get<double>();
    if (value.contains("drag")) {
        const json& drag = value["drag"];
        ArrayRef from{}, to{};
        if (!drag.is_array() || drag.size() != 2 || !readCell(drag[0], from) || !readCell(drag[1], to)) {
            return "\"drag\" needs two cells [[x, y], [x, y]] of 32-bit integers";
        }
        action.type = "drag";
        action.cells = {from, to};
        return {};
    }
    if (value.contains("tap")) {
        ArrayRef cell{};
        if (!readCell(value["tap"], cell)) {
            return "\"tap\" needs a cell [x, y] of 32-bit integers";
        }
        action.type = "tap";
        action.cells = {cell};
        return {};
    }
    if (value.contains("button") && value["button"].is_string()) {
        action.type = "button";
        action.button = value["button"].get<std::string>();
        return {};
    }
    if (value.contains("clockForward")) {
        if (!fitsInt(value["clockForward"]) || value["clockForward"].get<int>() < 0) {
            return "\"clockForward\" needs a whole number of seconds, 0 or more, that fits 32 bits";
        }
        action.type = "clockForward";
        action.clockSeconds = value["clockForward"].get<int>();
        return {};
    }
    return "an action needs \"drag\", \"tap\", \"button\" or \"clockForward\"";
}

std::string readActions(const json& value, Plan& plan) {
    if (!value.is_array()) {
        return "\"actions\" must be a list";
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        Action action;
        // The origin keeps the place in the scenario's own list. readTiming() later sorts by time,
        // and a message about "actions[2]" must still lead the writer to the third entry.
        action.origin = "actions[" + std::to_string(i) + "]";
        if (std::string error = readAction(value[i], action); !error.empty()) {
            return action.origin + ": " + error;
        }
        plan.actions.push_back(action);
    }
    return {};
}

// The stored type follows the JSON type: 5 becomes an int and "5" a string. Any other value ends
// the reading with the name of its key.
std::string readPrefs(const json& value, MemoryPrefs::Values& prefs) {
    if (!value.is_object()) {
        return "\"prefs\" must be an object";
    }
    for (const auto& [key, stored] : value.items()) {
        if (fitsInt(stored)) {
            prefs[key] = stored.get<int>();
        } else if (stored.is_string()) {
            prefs[key] = stored.get<std::string>();
        } else {
            return "pref \"" + key + "\" must be a 32-bit integer or a string";
        }
    }
    return {};
}

// Outside the level a scenario may leave the chosen level to its prefs.
std::string readLevel(const json& scenario, Plan& plan) {
    // A "levelNumber" that is present but wrong does not get through here; it falls to the error
    // at the end, whatever the start scene.
    if (plan.startScene != "GamePlay" && !scenario.contains("level") && !scenario.contains("levelNumber")) {
        plan.levelGiven = false;
        return {};
    }
    // An inline level goes before "levelNumber": with both given, the number is not even looked
    // at.
    if (scenario.contains("level")) {
        if (!scenario["level"].is_object()) {
            return "\"level\" must be a level file object";
        }
        plan.level = scenario["level"];
        plan.inlineLevel = true;
        return {};
    }
    if (scenario.contains("levelNumber") && fitsInt(scenario["levelNumber"]) &&
        scenario["levelNumber"].get<int>() >= 1) {
        plan.levelNumber = scenario["levelNumber"].get<int>();
        return {};
    }
    return "a scenario needs \"level\" (a level file object) or \"levelNumber\" (a 32-bit integer, 1 or "
           "more)";
}

// An empty list still counts as a given board. Row lengths and the signs within the rows are not
// checked here, and hasBoard is set only once every row has proved to be a string.
std::string readBoard(const json& value, Plan& plan) {
    if (!value.is_array()) {
        return "\"board\" must be a list of rows";
    }
    for (const json& row : value) {
        if (!row.is_string()) {
            return "every board row must be a string";
        }
        plan.board.push_back(row.get<std::string>());
    }
    plan.hasBoard = true;
    return {};
}

std::string readRandomDrags(const json& value, Plan& plan) {
    // fitsInt() has to come first, since get<int>() would cut a larger number down to some int
    // that might pass the range test.
    if (!fitsInt(value) || value.get<int>() < 0 || value.get<int>() > mostRandomDrags) {
        return "\"randomDrags\" must be a whole number from 0 to " + std::to_string(mostRandomDrags);
    }
    plan.randomDrags = value.get<int>();
    return {};
}

// Actions are read before the end time, because the default end depends on the latest of them.
std::string readTiming(const json& scenario, Plan& plan) {
    if (scenario.contains("seed") && !readSeed(scenario["seed"], plan.seed)) {
        return "\"seed\" must be a whole number from 0 to " + std::to_string(UINT64_MAX);
    }
    if (scenario.contains("actions")) {
        if (std::string error = readActions(scenario["actions"], plan); !error.empty()) {
            return error;
        }
    }
    if (scenario.contains("randomDrags")) {
        if (std::string error = readRandomDrags(scenario["randomDrags"], plan); !error.empty()) {
            return error;
        }
    }
    // Stable, so actions given for the same second keep the order they were written in, such as a
    // tap listed before a button at 3.0. The default end below also relies on the latest action
    // being last.
    std::stable_sort(plan.actions.begin(), plan.actions.end(),
                     [](const Action& a, const Action& b) { return a.at < b.at; });
    // Two seconds are left after the last action: one at 7.5 gives an end at 9.5, and no actions
    // give 2.0. A given "until" replaces this.
    plan.until = plan.actions.empty() ? 2.0 : plan.actions.back().at + 2.0;
    if (scenario.contains("until")) {
        if (!isTime(scenario["until"])) {
            return "\"until\" must be a number of seconds from 0 to 600";
        }
        plan.until = scenario["until"].get<double>();
    }
    if (scenario.contains("stopAfterEnd")) {
        if (!isTime(scenario["stopAfterEnd"])) {
            return "\"stopAfterEnd\" must be a number of seconds from 0 to 600";
        }
        plan.stopAfterEnd = scenario["stopAfterEnd"].get<double>();
    }
    return {};
}

// The settings check has already made sure a board size, if given, is a 32-bit integer.
std::string checkBoardSize(const json& settings) {
    auto manager = settings.find("GameManager");
    if (manager == settings.end()) {
        return {};
    }
    for (const char* name : {"boardWidth", "boardHeight"}) {
        auto cells = manager->find(name);
        // Both limits are allowed, so 20 passes and 21 is refused. The value is read as a number
        // without a type test, which the settings check before it makes possible.
        if (cells != manager->end() && (cells->get<double>() < 1 || cells->get<double>() > widestBoard)) {
            return std::string("settings GameManager.") + name + " is " + cells->dump() +
                   "; a board has 1 to " + std::to_string(widestBoard) + " cells each way";
        }
    }
    return {};
}

// The general check must pass before the board size is looked at, since checkBoardSize() would
// throw on a size that is not a number.
std::string readSettings(const json& value, Plan& plan) {
    plan.settings = value;
    std::string error = SceneSettings(plan.settings).check();
    return error.empty() ? checkBoardSize(plan.settings) : error;
}

// Only true and false are taken; 1 or "true" give the message, and the switch then keeps its
// value.
std::string readSwitch(const json& value, const char* name, bool& on) {
    if (!value.is_boolean()) {
        return "\"" + std::string(name) + "\" must be true or false";
    }
    on = value.get<bool>();
    return {};
}

// Without "scene" the Plan's own start scene stands, and without "now" its time does.
std::string readStart(const json& scenario, Plan& plan) {
    if (scenario.contains("scene")) {
        const json& scene = scenario["scene"];
        if (!scene.is_string() || (scene != "GameMenu" && scene != "GameMap" && scene != "GamePlay")) {
            return "\"scene\" must be \"GameMenu\", \"GameMap\" or \"GamePlay\"";
        }
        plan.startScene = scene.get<std::string>();
    }
    if (scenario.contains("now")) {
        // A value that is not a string becomes nullopt, just like text that does not parse, so
        // both end in the same message.
        std::optional<LocalDateTime> now =
            scenario["now"].is_string() ? spinTime::parse(scenario["now"].get<std::string>()) : std::nullopt;
        if (!now) {
            return "\"now\" must be a local date and time such as \"12/23/2026 9:00:00 AM\"";
        }
        plan.now = now;
    }
    return {};
}

// Placed boards and random drags need a board from the start.
std::string checkStartsInLevel(const json& scenario, const Plan& plan) {
    if (plan.startScene == "GamePlay") {
        return {};
    }
    // Refused even when the board's contents are valid, as the other start scenes have no level to
    // place it in.
    if (scenario.contains("board")) {
        return "\"board\" needs a scenario that starts in \"GamePlay\"";
    }
    return {};
}

} // namespace

std::string readPlan(const json& scenario, Plan& plan) {
    // Nesting is measured before any part is read or copied, so the readers below work on JSON of
    // bounded depth. Each of them can assume an object at the top thanks to the check that
    // follows.
    if (std::optional<std::string> at = tooDeepAt(scenario, deepestNesting)) {
        return "the scenario nests lists and objects more than " + std::to_string(deepestNesting) +
               " deep, at " + *at;
    }
    if (!scenario.is_object()) {
        return "a scenario must be a JSON object";
    }
    // The start scene has to be known first: readLevel() and checkStartsInLevel() both decide by
    // it.
    std::string error = readStart(scenario, plan);
    if (error.empty()) {
        error = readLevel(scenario, plan);
    }
    if (error.empty()) {
        error = checkStartsInLevel(scenario, plan);
    }
    if (error.empty()) {
        error = readTiming(scenario, plan);
    }
    // From here on the parts are optional and do not depend on one another. Top-level keys that no
    // reader asks for are passed over without a message, so a misspelt "tutorials" leaves its
    // default in force.
    if (error.empty() && scenario.contains("settings")) {
        error = readSettings(scenario["settings"], plan);
    }
    if (error.empty() && scenario.contains("prefs")) {
        error = readPrefs(scenario["prefs"], plan.prefs);
    }
    if (error.empty() && scenario.contains("board")) {
        error = readBoard(scenario["board"], plan);
    }
    if (error.empty() && scenario.contains("presentation")) {
        error = readSwitch(scenario["presentation"], "presentation", plan.presentation);
    }
    if (error.empty() && scenario.contains("tutorials")) {
        error = readSwitch(scenario["tutorials"], "tutorials", plan.tutorials);
    }
    return error;
}

} // namespace orchard
