#include "sim/Scenario.h"

#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "extras/GP_TrayBasket.h"
#include "level/BoardLayout.h"
#include "level/WinningConditions.h"
#include "panels/BoardPanel.h"
#include "platform/Engine.h"
#include "platform/JsonMapper.h"
#include "platform/native/FileResources.h"
#include "scenes/GameScenes.h"
#include "sim/BoardTokens.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

constexpr double longestRun = 600.0;

struct Action {
    double at = 0.0;
    std::string type;
    std::vector<ArrayRef> cells;
    std::string button;
};

struct Plan {
    json level;
    int levelNumber = 1;
    bool inlineLevel = false;
    uint64_t seed = 1;
    json settings = json::object();
    MemoryPrefs::Values prefs;
    std::vector<std::string> board;
    bool hasBoard = false;
    std::vector<Action> actions;
    double until = 2.0;
};

double roundedTime(double seconds) {
    return std::round(seconds * 10000.0) / 10000.0;
}

bool readCell(const json& value, ArrayRef& cell) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        return false;
    }
    cell = {value[0].get<int>(), value[1].get<int>()};
    return true;
}

std::string readAction(const json& value, Action& action) {
    if (!value.is_object() || !value.contains("at") || !value["at"].is_number() ||
        value["at"].get<double>() < 0) {
        return "every action needs \"at\": a number of seconds, 0 or more";
    }
    action.at = value["at"].get<double>();
    if (value.contains("drag")) {
        const json& drag = value["drag"];
        ArrayRef from{}, to{};
        if (!drag.is_array() || drag.size() != 2 || !readCell(drag[0], from) || !readCell(drag[1], to)) {
            return "\"drag\" needs two cells [[x, y], [x, y]]";
        }
        action.type = "drag";
        action.cells = {from, to};
        return {};
    }
    if (value.contains("tap")) {
        ArrayRef cell{};
        if (!readCell(value["tap"], cell)) {
            return "\"tap\" needs a cell [x, y]";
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
    return "an action needs \"drag\", \"tap\" or \"button\"";
}

std::string readPrefs(const json& value, MemoryPrefs::Values& prefs) {
    if (!value.is_object()) {
        return "\"prefs\" must be an object";
    }
    for (const auto& [key, stored] : value.items()) {
        if (stored.is_number_integer()) {
            prefs[key] = stored.get<int>();
        } else if (stored.is_string()) {
            prefs[key] = stored.get<std::string>();
        } else {
            return "pref \"" + key + "\" must be an integer or a string";
        }
    }
    return {};
}

std::string readLevel(const json& scenario, Plan& plan) {
    if (scenario.contains("level")) {
        if (!scenario["level"].is_object()) {
            return "\"level\" must be a level file object";
        }
        plan.level = scenario["level"];
        plan.inlineLevel = true;
        return {};
    }
    if (scenario.contains("levelNumber") && scenario["levelNumber"].is_number_integer() &&
        scenario["levelNumber"].get<int>() >= 1) {
        plan.levelNumber = scenario["levelNumber"].get<int>();
        return {};
    }
    return "a scenario needs \"level\" (a level file object) or \"levelNumber\" (1 or more)";
}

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

std::string readTiming(const json& scenario, Plan& plan) {
    if (scenario.contains("seed")) {
        if (!scenario["seed"].is_number_integer()) {
            return "\"seed\" must be an integer";
        }
        plan.seed = scenario["seed"].get<uint64_t>();
    }
    if (scenario.contains("actions")) {
        if (!scenario["actions"].is_array()) {
            return "\"actions\" must be a list";
        }
        for (const json& value : scenario["actions"]) {
            Action action;
            if (std::string error = readAction(value, action); !error.empty()) {
                return error;
            }
            plan.actions.push_back(action);
        }
    }
    std::stable_sort(plan.actions.begin(), plan.actions.end(),
                     [](const Action& a, const Action& b) { return a.at < b.at; });
    plan.until = plan.actions.empty() ? 2.0 : plan.actions.back().at + 2.0;
    if (scenario.contains("until")) {
        const json& until = scenario["until"];
        if (!until.is_number() || until.get<double>() < 0 || until.get<double>() > longestRun) {
            return "\"until\" must be a number of seconds from 0 to 600";
        }
        plan.until = until.get<double>();
    }
    return {};
}

std::string readPlan(const json& scenario, Plan& plan) {
    if (!scenario.is_object()) {
        return "a scenario must be a JSON object";
    }
    std::string error = readLevel(scenario, plan);
    if (error.empty()) {
        error = readTiming(scenario, plan);
    }
    if (error.empty() && scenario.contains("settings")) {
        plan.settings = scenario["settings"];
        error = SceneSettings(plan.settings).check();
    }
    if (error.empty() && scenario.contains("prefs")) {
        error = readPrefs(scenario["prefs"], plan.prefs);
    }
    if (error.empty() && scenario.contains("board")) {
        error = readBoard(scenario["board"], plan);
    }
    return error;
}

ordered cellJson(int x, int y) {
    return ordered::array({x, y});
}

ordered eventJson(const GameEvent& event, double t) {
    ordered out = ordered::object();
    out["t"] = roundedTime(t);
    out["type"] = event.type;
    if (event.type == "swapBack") {
        out["from"] = cellJson(event.x, event.y);
        out["to"] = cellJson(event.toX, event.toY);
    } else if (event.type == "match" || event.type == "special") {
        out["kind"] = event.kind;
        out["at"] = cellJson(event.x, event.y);
    } else if (event.type == "score") {
        out["at"] = cellJson(event.x, event.y);
        out["amount"] = event.amount;
        out["combo"] = event.combo;
    } else if (event.type == "destroy") {
        out["at"] = cellJson(event.x, event.y);
        out["kind"] = event.kind;
        out["slot"] = event.slot;
    } else if (event.type == "panelHit") {
        out["at"] = cellJson(event.x, event.y);
        out["kind"] = event.kind;
        out["durability"] = event.durability;
    } else if (event.type == "hint") {
        out["at"] = cellJson(event.x, event.y);
    } else if (event.type == "caught") {
        out["fruit"] = event.kind;
        out["slot"] = event.slot;
    } else if (event.type == "fruitBomb") {
        out["at"] = cellJson(event.x, event.y);
        out["counter"] = event.amount;
    } else if (event.type == "levelEnd") {
        out["won"] = event.won;
        out["reason"] = event.reason;
    } else if (event.type == "gameOver") {
        out["won"] = event.won;
        out["stars"] = event.amount;
    }
    return out;
}

int panelNumber(const Board& cell, const BoardLayout* layout) {
    if (!layout || !cell.panel) {
        return -1;
    }
    const auto& numbered = layout->panelScripts;
    auto found = std::find(numbered.begin(), numbered.end(), cell.panel->pnd);
    return found == numbered.end() ? -1 : static_cast<int>(found - numbered.begin());
}

ordered boardReport(GameManager& gm, bool panels) {
    const BoardLayout* layout = gm.gameObject().getComponent<BoardLayout>();
    ordered rows = ordered::array();
    for (int y = gm.boardHeight - 1; y >= 0; --y) {
        std::string text;
        ordered numbers = ordered::array();
        for (int x = 0; x < gm.boardWidth; ++x) {
            Board& cell = gm.iBoard(x, y);
            text += (x ? " " : "") + tokenOf(cell);
            numbers.push_back(panelNumber(cell, layout));
        }
        if (panels) {
            rows.push_back(numbers);
        } else {
            rows.push_back(text);
        }
    }
    return rows;
}

ordered prefsReport(PrefsStore& prefs) {
    ordered out = ordered::object();
    for (const std::string& key : prefs.keys()) {
        if (prefs.holdsInt(key)) {
            out[key] = prefs.getInt(key);
        } else {
            out[key] = prefs.getString(key);
        }
    }
    return out;
}

// The level's limits and goals as they stand.
ordered goalReport(const WinningConditions* goal) {
    if (!goal) {
        return nullptr;
    }
    ordered missions = ordered::array();
    for (const Weak<TextMesh>& count : goal->ListTextMesh) {
        const TextMesh* text = count.get();
        missions.push_back(text ? ordered(text->text) : ordered(nullptr));
    }
    ordered out = ordered::object();
    out["timeKeeper"] = goal->timeKeeper;
    out["allowedMoves"] = goal->allowedMoves;
    out["collectedAll"] = goal->collectedAll;
    out["treasuresCollected"] = goal->treasuresCollected;
    out["ListTextMesh"] = missions;
    out["checkgio"] = goal->checkgio;
    out["checkGameoverbom"] = goal->checkGameoverbom;
    out["isGameOver"] = goal->isGameOver;
    return out;
}

// The basket tray keeps no stock or slots of its own yet: they read as null and no slots.
// The basket stock, the baskets on the tray, and what each tray place can still take (null when
// the place is empty).
ordered basketsReport(Engine& engine) {
    ordered out = ordered::object();
    out["totalBaket"] = GP_TrayBasket::totalBaket;
    out["SoluongBasket"] = GP_TrayBasket::SoluongBasket;
    ordered places = ordered::array();
    if (auto* tray = engine.activeScene().findComponent<GP_TrayBasket>()) {
        for (const std::optional<int>& count : tray->slotCounts()) {
            places.push_back(count ? ordered(*count) : ordered(nullptr));
        }
    }
    out["slots"] = places;
    return out;
}

class Run {
public:
    explicit Run(const Plan& plan) : plan(plan), engine(EngineConfig{Clock::defaultStep, plan.seed}) {
        engine.log().setSink([this](std::string_view line) { logLines.emplace_back(line); });
        auto prefs = std::make_unique<MemoryPrefs>(plan.prefs);
        auto overlay = std::make_unique<MemoryResourceSource>();
        if (plan.inlineLevel) {
            const int chosen = prefs->getInt("level") >= 1 ? prefs->getInt("level") : 1;
            prefs->setInt("level", chosen);
            overlay->add("Level/Level" + std::to_string(chosen) + ".json", plan.level.dump());
        } else {
            prefs->setInt("level", plan.levelNumber);
        }
        engine.setPrefs(std::move(prefs));
        engine.setResourceSource(std::make_unique<LayeredResourceSource>(
            std::move(overlay), std::make_unique<FileResourceSource>(defaultAssetsFolder())));
        GameEvents::setListener([this](const GameEvent& event) {
            events.push_back(eventJson(event, engine.time() - playStart));
        });
        registerGame(engine, SceneSettings(plan.settings));
    }
    ~Run() { GameEvents::setListener(nullptr); }

    ScenarioOutcome play() {
        engine.loadSceneNow("GamePlay");
        GameManager* gm = BrixUtils::gm();
        if (!gm || gm->levelRefused) {
            return outcome(ScenarioOutcome::Status::levelRefused, gm);
        }
        if (plan.hasBoard) {
            if (std::string error = placeBoard(*gm, plan.board); !error.empty()) {
                return {ScenarioOutcome::Status::unreadable, {}, error};
            }
        }
        playStart = static_cast<double>(engine.clock().frame() + 1) * engine.clock().step();
        engine.step();
        for (const Action& action : plan.actions) {
            stepUntil(action.at);
            if (std::string error = perform(*gm, action); !error.empty()) {
                return {ScenarioOutcome::Status::unreadable, {}, error};
            }
        }
        stepUntil(plan.until);
        return outcome(ScenarioOutcome::Status::reported, gm);
    }

private:
    void stepUntil(double sincePlayStart) {
        while (!engine.clock().hasReached(playStart + sincePlayStart)) {
            engine.step();
        }
    }

    std::string perform(GameManager& gm, const Action& action) {
        for (const ArrayRef& cell : action.cells) {
            if (!gm.isInside(cell[0], cell[1])) {
                return "action cell [" + std::to_string(cell[0]) + ", " + std::to_string(cell[1]) +
                       "] is outside the board";
            }
        }
        PointerInput& input = engine.input();
        if (action.type == "drag") {
            input.press(gm.iBoard(action.cells[0]).position);
            input.move(gm.iBoard(action.cells[1]).position);
            input.release(gm.iBoard(action.cells[1]).position);
        } else if (action.type == "tap") {
            input.press(gm.iBoard(action.cells[0]).position);
            input.release(gm.iBoard(action.cells[0]).position);
        } else if (GameObject* button = engine.find(action.button)) {
            input.click(*button);
        } else {
            engine.log().write("No object named \"" + action.button + "\" to click");
        }
        return {};
    }

    ScenarioOutcome outcome(ScenarioOutcome::Status status, GameManager* gm) {
        ordered report = ordered::object();
        report["time"] = roundedTime(std::max(0.0, engine.time() - playStart));
        report["gameState"] = gm ? gameStateName(gm->gameState) : "GamePending";
        report["score"] = gm ? gm->score : 0;
        report["moves"] = gm ? gm->moves : 0;
        report["currentCombo"] = gm ? gm->currentCombo : 0;
        report["maxCombo"] = gm ? gm->maxCombo : 0;
        report["matchCount"] = gm ? ordered(gm->matchCount) : ordered(std::array<int, 9>{});
        const bool built = gm && !gm->levelRefused;
        report["board"] = built ? boardReport(*gm, false) : ordered::array();
        report["panels"] = built ? boardReport(*gm, true) : ordered::array();
        report["goal"] = goalReport(BrixUtils::wc());
        report["baskets"] = basketsReport(engine);
        report["log"] = logLines;
        report["prefs"] = prefsReport(engine.prefs());
        report["events"] = events;
        return {status, report, {}};
    }

    const Plan& plan;
    Engine engine;
    std::vector<std::string> logLines;
    ordered events = ordered::array();
    double playStart = 0.0;
};

} // namespace

ScenarioOutcome runScenario(const json& scenario) {
    Plan plan;
    if (std::string error = readPlan(scenario, plan); !error.empty()) {
        return {ScenarioOutcome::Status::unreadable, {}, error};
    }
    Run run(plan);
    return run.play();
}

ScenarioOutcome runScenarioText(const std::string& text) {
    Result<json> parsed = detail::parseJson(text);
    if (!parsed) {
        return {ScenarioOutcome::Status::unreadable, {}, "the scenario is not JSON: " + parsed.error()};
    }
    return runScenario(*parsed);
}

} // namespace orchard
