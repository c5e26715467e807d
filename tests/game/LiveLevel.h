#pragma once

#include "ScenarioFixture.h"

#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneSettings.h"
#include "sim/BoardTokens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orchard::testing {

// How a test's level scene is put together. The defaults play the test level as level 1 on the
// board it deals.
struct LevelSetup {
    nlohmann::json level = testLevel();
    // Every level up to this one ships with the same file, as on a real map, and it is the chosen one.
    int levelNumber = 1;
    nlohmann::json settings = nlohmann::json::object();
    // Stored before the scene loads, besides the chosen level.
    std::vector<std::pair<std::string, int>> prefs;
    // Rows top first, placed over the dealt board once the scene has loaded.
    std::optional<std::vector<std::string>> board;
    std::string sceneName = "GamePlay";
    // With the level's sounds and board effects, as in the window.
    bool presentation = true;
    // With the lessons of the first levels, as in the window.
    bool tutorials = false;
    // Runs after the game is registered and just before the scene loads: sound, templates, scenes.
    std::function<void(Engine&)> beforeLoad;
    // Hears every game event as it happens, after it is recorded.
    std::function<void(const GameEvent&)> onEvent;

    LevelSetup& playing(nlohmann::json file, int number = 1) {
        level = std::move(file);
        levelNumber = number;
        return *this;
    }
    LevelSetup& withSettings(nlohmann::json values) {
        settings = std::move(values);
        return *this;
    }
    LevelSetup& storing(std::string key, int value) {
        prefs.emplace_back(std::move(key), value);
        return *this;
    }
    LevelSetup& onBoard(std::vector<std::string> rows) {
        board = std::move(rows);
        return *this;
    }
    LevelSetup& withoutPresentation() {
        presentation = false;
        return *this;
    }
    LevelSetup& inScene(std::string name) {
        sceneName = std::move(name);
        return *this;
    }
    LevelSetup& withTutorials() {
        tutorials = true;
        return *this;
    }
    LevelSetup& before(std::function<void(Engine&)> step) {
        beforeLoad = std::move(step);
        return *this;
    }
    LevelSetup& hearing(std::function<void(const GameEvent&)> listener) {
        onEvent = std::move(listener);
        return *this;
    }
};

// The level scene in this process, after its first frame, for what a report does not show. It
// records the game's events and log lines.
class LiveLevel {
public:
    Engine engine;
    LogCapture log;
    GameManager* gm = nullptr;
    std::vector<GameEvent> events;

    LiveLevel() = default;
    explicit LiveLevel(const LevelSetup& setup) { load(setup); }
    ~LiveLevel() { stopHearing(); }
    LiveLevel(const LiveLevel&) = delete;
    LiveLevel& operator=(const LiveLevel&) = delete;

    // Builds the level scene and runs its first frame; the game manager, null if the level was refused.
    GameManager* load(const LevelSetup& setup) {
        engine.log().setSink(log.sink());
        engine.setResourceSource(filesFor(setup));
        engine.prefs().setInt("level", setup.levelNumber);
        for (const auto& [key, value] : setup.prefs) {
            engine.prefs().setInt(key, value);
        }
        stopHearing();
        heard = GameEvents::of(engine).subscribe([this, onEvent = setup.onEvent](const GameEvent& event) {
            events.push_back(event);
            if (onEvent) {
                onEvent(event);
            }
        });
        registerGame(engine,
                     SceneSettings(setup.settings).presenting(setup.presentation).teaching(setup.tutorials));
        if (setup.beforeLoad) {
            setup.beforeLoad(engine);
        }
        engine.loadSceneNow(setup.sceneName);
        gm = BrixUtils::gm(engine);
        if (gm && setup.board) {
            EXPECT_EQ(placeBoard(*gm, *setup.board), "");
        }
        engine.step();
        return gm;
    }

    // Presses the first cell, moves onto the second and lets go there.
    void drag(int x1, int y1, int x2, int y2) {
        engine.input().press(gm->iBoard(x1, y1).position);
        engine.input().move(gm->iBoard(x2, y2).position);
        engine.input().release(gm->iBoard(x2, y2).position);
    }

    std::vector<GameEvent> eventsOf(GameEventType type) const {
        std::vector<GameEvent> found;
        for (const GameEvent& event : events) {
            if (event.type == type) {
                found.push_back(event);
            }
        }
        return found;
    }

private:
    // The events are recorded here, so the engine must stop telling them before they go.
    void stopHearing() {
        if (heard) {
            GameEvents::of(engine).unsubscribe(*heard);
            heard.reset();
        }
    }

    std::optional<GameEvents::SubscriptionId> heard;

    static std::unique_ptr<MemoryResourceSource> filesFor(const LevelSetup& setup) {
        auto files = std::make_unique<MemoryResourceSource>();
        for (int number = 1; number <= setup.levelNumber; ++number) {
            files->add("Level/Level" + std::to_string(number) + ".json", setup.level.dump());
        }
        return files;
    }
};

} // namespace orchard::testing
