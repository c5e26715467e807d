#include "fuzz/FuzzEntries.h"

#include "level/LevelFile.h"
#include "level/ShippedLevels.h"
#include "meta/MapProgress.h"
#include "platform/Engine.h"
#include "platform/JsonMapper.h"
#include "platform/MemoryPrefs.h"
#include "platform/native/FileResources.h"
#include "scenes/GameScenes.h"
#include "scenes/GameTemplates.h"
#include "sim/ScenarioPlan.h"
#include "sim/ScenarioRun.h"

#include <algorithm>
#include <memory>

namespace orchard::fuzzing {

namespace {

// More drags than this within a few seconds only repeat the same presses.
constexpr int mostBriefDrags = 100;

// The shipped level scene: a 7 x 9 board falling down, its eight numbered panel kinds (plain, hole,
// lock, rock, ice, shaded, portal entry, portal exit), every shipped fruit with its art and icon.
LevelLimits shippedSceneLimits() {
    LevelLimits limits;
    limits.boardWidth = 7;
    limits.boardHeight = 9;
    limits.panelKinds = 8;
    limits.panelFacts = {{}, {false, false, false}, {false, false, false}, {false, false, false}, {},
                         {}, {true, true, false},   {true, false, true}};
    limits.hasFruitArt = [](const std::string& fruit) {
        const std::vector<std::string>& fruits = fruitNames();
        return std::find(fruits.begin(), fruits.end(), fruit) != fruits.end();
    };
    limits.missionIcons = fruitNames();
    limits.missionSlots = 4;
    return limits;
}

// Past the brief play nothing is due any more; the run stops there.
void shorten(Plan& plan) {
    plan.until = std::min(plan.until, briefPlay);
    plan.randomDrags = std::min(plan.randomDrags, mostBriefDrags);
    std::erase_if(plan.actions, [](const Action& action) { return action.at > briefPlay; });
}

} // namespace

std::string checkLevelFile(std::string_view text) {
    static const LevelLimits limits = shippedSceneLimits();
    Result<GP_ClassData> level = parseLevelFile(text, limits);
    return level ? std::string() : level.error();
}

std::string readDataMap(std::string_view text) {
    Engine engine;
    engine.setPrefs(
        std::make_unique<MemoryPrefs>(MemoryPrefs::Values{{MapProgress::key, std::string(text)}}));
    engine.setResourceSource(std::make_unique<FileResourceSource>(defaultAssetsFolder()));
    registerGame(engine, SceneSettings().presenting(false));
    engine.loadSceneNow("GameMap");
    engine.step();
    MapProgress::saveWin(engine.prefs(), engine.log(), 1, 3, shippedLevels(engine.resources()));
    return engine.prefs().getString(MapProgress::key);
}

ScenarioOutcome playScenarioBriefly(std::string_view text) {
    Result<nlohmann::json> scenario = detail::parseJson(text);
    if (!scenario) {
        return {ScenarioOutcome::Status::unreadable, {}, scenario.error()};
    }
    Plan plan;
    if (std::string error = readPlan(*scenario, plan); !error.empty()) {
        return {ScenarioOutcome::Status::unreadable, {}, error};
    }
    shorten(plan);
    ScenarioRun run(std::move(plan));
    ScenarioOutcome outcome = run.play();
    // The report is printed as the simulator prints it, so what it holds is written out too.
    detail::dumpJson(outcome.report);
    return outcome;
}

} // namespace orchard::fuzzing
