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
#include "sim/RandomDrags.h"
#include "sim/ScenarioPlan.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orchard {

namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

double roundedTime(double seconds) {
    return std::round(seconds * 10000.0) / 10000.0;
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
            // Strings built in memory may hold invalid UTF-8; the level's own check then names them.
            overlay->add("Level/Level" + std::to_string(chosen) + ".json",
                         plan.level.dump(-1, ' ', false, json::error_handler_t::replace));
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
        addRandomDrags(*gm);
        playStart = static_cast<double>(engine.clock().frame() + 1) * engine.clock().step();
        engine.step();
        for (const Action& action : actions) {
            stepUntil(*gm, action.at);
            if (std::string error = perform(*gm, action); !error.empty()) {
                return {ScenarioOutcome::Status::unreadable, {}, error};
            }
        }
        stepUntil(*gm, plan.until);
        return outcome(ScenarioOutcome::Status::reported, gm);
    }

private:
    void addRandomDrags(const GameManager& gm) {
        std::vector<Action> drags =
            randomDrags(plan.randomDrags, plan.seed, plan.until, gm.boardWidth, gm.boardHeight);
        actions.insert(actions.end(), drags.begin(), drags.end());
        std::stable_sort(actions.begin(), actions.end(),
                         [](const Action& a, const Action& b) { return a.at < b.at; });
    }

    void stepUntil(const GameManager& gm, double sincePlayStart) {
        while (!engine.clock().hasReached(playStart + sincePlayStart) && !overLongEnough(gm)) {
            engine.step();
        }
    }

    // Whether the scenario asked to stop a while after the level is over, and that while has passed.
    bool overLongEnough(const GameManager& gm) {
        if (!plan.stopAfterEnd || gm.gameState != GameState::GameOver) {
            return false;
        }
        if (!overSince) {
            overSince = engine.time();
        }
        return engine.clock().hasReached(*overSince + *plan.stopAfterEnd);
    }

    std::string perform(GameManager& gm, const Action& action) {
        for (const ArrayRef& cell : action.cells) {
            if (!gm.isInside(cell[0], cell[1])) {
                return action.origin + ": cell [" + std::to_string(cell[0]) + ", " + std::to_string(cell[1]) +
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
    std::vector<Action> actions = plan.actions;
    Engine engine;
    std::vector<std::string> logLines;
    ordered events = ordered::array();
    double playStart = 0.0;
    std::optional<double> overSince;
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
