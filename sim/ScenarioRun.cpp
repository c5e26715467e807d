#include "sim/ScenarioRun.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "platform/native/FileResources.h"
#include "scenes/GameScenes.h"
#include "sim/BoardTokens.h"
#include "sim/RandomDrags.h"

#include <algorithm>

namespace orchard {

ScenarioRun::ScenarioRun(Plan scenario)
    : plan(std::move(scenario)), actions(plan.actions), engine(EngineConfig{Clock::defaultStep, plan.seed}) {
    if (plan.keepsReport) {
        engine.log().setSink([this](std::string_view line) { tail.logLines.emplace_back(line); });
    }
    auto prefs = std::make_unique<MemoryPrefs>(plan.prefs);
    auto overlay = std::make_unique<MemoryResourceSource>();
    if (plan.inlineLevel) {
        const int chosen = prefs->getInt("level") >= 1 ? prefs->getInt("level") : 1;
        prefs->setInt("level", chosen);
        // Strings built in memory may hold invalid UTF-8; the level's own check then names them.
        overlay->add("Level/Level" + std::to_string(chosen) + ".json",
                     plan.level.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else if (plan.levelGiven) {
        prefs->setInt("level", plan.levelNumber);
    }
    engine.setPrefs(std::move(prefs));
    setUpClock();
    engine.setResourceSource(std::make_unique<LayeredResourceSource>(
        std::move(overlay), std::make_unique<FileResourceSource>(defaultAssetsFolder())));
    if (plan.keepsReport) {
        GameEvents::of(engine).subscribe([this](const GameEvent& event) {
            if (isReported(event.type)) {
                tail.events.push_back(eventJson(event, sincePlayStart()));
            }
        });
    }
    registerGame(engine, SceneSettings(plan.settings).presenting(plan.presentation).teaching(plan.tutorials));
}

// The game's local clock stands still at the scenario's "now"; without one it is the engine's own.
void ScenarioRun::setUpClock() {
    if (plan.now) {
        auto clock = std::make_unique<FixedDateTime>(*plan.now);
        localClock = clock.get();
        engine.setDateTime(std::move(clock));
    }
}

bool ScenarioRun::begin() {
    engine.loadSceneNow(plan.startScene);
    followReloads();
    const bool inLevel = plan.startScene == "GamePlay";
    if (inLevel && (!gm || gm->levelRefused)) {
        end(ScenarioOutcome::Status::levelRefused);
        return false;
    }
    if (plan.hasBoard) {
        if (std::string error = placeBoard(*gm, plan.board); !error.empty()) {
            end(ScenarioOutcome::Status::unreadable, error);
            return false;
        }
    }
    playStart = static_cast<double>(engine.clock().frame() + 1) * engine.clock().step();
    engine.step();
    return true;
}

// Once the level has been over long enough, the actions left are performed without playing on.
bool ScenarioRun::advance() {
    if (ended) {
        return false;
    }
    followReloads();
    while (nextAction < actions.size() && (hasReached(actions[nextAction].at) || overLongEnough(gm))) {
        if (std::string error = perform(gm, actions[nextAction++]); !error.empty()) {
            end(ScenarioOutcome::Status::unreadable, error);
            return false;
        }
    }
    if (nextAction == actions.size() && (hasReached(plan.until) || overLongEnough(gm))) {
        end(ScenarioOutcome::Status::reported);
        return false;
    }
    engine.step();
    return true;
}

// A button may load another scene (the map, the menu, the level again): from then on the run
// plays and reports the scene that is loaded now.
void ScenarioRun::followReloads() {
    if (followed) {
        return;
    }
    gm = BrixUtils::gm(engine);
    followed = gm ? Component::weakOf(*gm) : Weak<GameManager>();
    overSince.reset();
    if (gm && !dragsAdded) {
        dragsAdded = true;
        addRandomDrags(*gm);
    }
}

ScenarioOutcome ScenarioRun::finish() {
    if (!ended) {
        end(ScenarioOutcome::Status::reported);
    }
    return *ended;
}

ScenarioOutcome::Status ScenarioRun::statusSoFar() {
    followReloads();
    return ended ? ended->status : ScenarioOutcome::Status::reported;
}

ScenarioOutcome ScenarioRun::play() {
    if (begin()) {
        while (advance()) {
        }
    }
    return finish();
}

std::string ScenarioRun::drag(const ArrayRef& from, const ArrayRef& to) {
    if (!gm) {
        return "no board to drag on";
    }
    Action move;
    move.type = "drag";
    move.cells = {from, to};
    move.origin = "drag";
    return performOnBoard(*gm, move);
}

// Drags drawn for moments already past, while the run was still on its way to the level, are
// left out rather than played all at once.
void ScenarioRun::addRandomDrags(const GameManager& level) {
    std::vector<Action> drags =
        randomDrags(plan.randomDrags, plan.seed, plan.until, level.boardWidth, level.boardHeight);
    const double elapsed = engine.time() - playStart;
    std::erase_if(drags, [elapsed](const Action& drag) { return drag.at < elapsed; });
    actions.insert(actions.end(), drags.begin(), drags.end());
    std::stable_sort(actions.begin() + static_cast<std::ptrdiff_t>(nextAction), actions.end(),
                     [](const Action& a, const Action& b) { return a.at < b.at; });
}

bool ScenarioRun::hasReached(double sincePlayStart) {
    return engine.clock().hasReached(playStart + sincePlayStart);
}

// Whether the scenario asked to stop a while after the level is over, and that while has passed.
bool ScenarioRun::overLongEnough(const GameManager* level) {
    if (!plan.stopAfterEnd || !level || level->gameState != GameState::GameOver) {
        return false;
    }
    if (!overSince) {
        overSince = engine.time();
    }
    return engine.clock().hasReached(*overSince + *plan.stopAfterEnd);
}

// Random drags play the board; once it is over they stop, rather than press the result card's
// buttons by chance.
bool ScenarioRun::isOver(const GameManager& level) {
    return level.gameState == GameState::GameFinalizing || level.gameState == GameState::GameOver;
}

std::string ScenarioRun::perform(GameManager* level, const Action& action) {
    if (action.type == "clockForward") {
        if (localClock) {
            localClock->advance(action.clockSeconds);
        } else {
            engine.log().write(action.origin + ": \"clockForward\" needs the scenario's \"now\"");
        }
        return {};
    }
    if (action.type == "button") {
        if (GameObject* button = findButton(action.button)) {
            engine.input().click(*button);
        } else {
            engine.log().write("No object named \"" + action.button + "\" to click");
        }
        return {};
    }
    if (!level) {
        if (!action.random) {
            engine.log().write(action.origin + ": no board to " + action.type + " on in " +
                               engine.activeScene().name());
        }
        return {};
    }
    return performOnBoard(*level, action);
}

std::string ScenarioRun::performOnBoard(GameManager& level, const Action& action) {
    for (const ArrayRef& cell : action.cells) {
        if (!level.isInside(cell[0], cell[1])) {
            return action.origin + ": cell [" + std::to_string(cell[0]) + ", " + std::to_string(cell[1]) +
                   "] is outside the board";
        }
    }
    if (action.random && isOver(level)) {
        return {};
    }
    PointerInput& input = engine.input();
    if (action.type == "drag") {
        input.press(level.iBoard(action.cells[0]).position);
        input.move(level.iBoard(action.cells[1]).position);
        input.release(level.iBoard(action.cells[1]).position);
    } else {
        input.press(level.iBoard(action.cells[0]).position);
        input.release(level.iBoard(action.cells[0]).position);
    }
    return {};
}

// A name, or a path from a root object ("LayerShop/LayerItem/bua") where names repeat.
GameObject* ScenarioRun::findButton(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) {
        return engine.find(path);
    }
    GameObject* root = engine.find(path.substr(0, slash));
    return root ? root->findChild(path.substr(slash + 1)) : nullptr;
}

// An unreadable board or action has no report, only its reason.
void ScenarioRun::end(ScenarioOutcome::Status status, std::string error) {
    followReloads();
    if (status == ScenarioOutcome::Status::unreadable) {
        ended = ScenarioOutcome{status, {}, std::move(error)};
        return;
    }
    tail.playedFor = std::max(0.0, engine.time() - playStart);
    ended = ScenarioOutcome{status, levelReport(engine, gm, tail), {}};
}

} // namespace orchard
