/*
 * Starts levels at several window sizes and checks where the layout puts the board, the baskets
 * and the display around them. World positions are turned into pixels through the current camera,
 * so the checks follow what the screen would show. A window size is either part of the level's
 * setup or set later through resize, and the engine has to step before positions are read. The
 * last test compares played games instead of places, because the window shape must not change the
 * outcome.
 */
#include "LiveLevel.h"

#include "extras/GP_TrayBasket.h"
#include "layout/LandscapeLayout.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace orchard;
using namespace orchard::testing;

namespace {

// Where the front end draws a world point, as its camera maps it.
struct Pixels {
    float x;
    float y;
};

// World y grows upward and screen y downward, so the vertical offset is subtracted. The
// orthographic size is half the visible height in world units: with 720 pixels and a size of 8,
// one unit is 720 / 16 = 45 pixels, and a point one unit above the camera lands at y = 360 - 45 =
// 315.
Pixels onScreen(Engine& engine, Vec3 world) {
    const Camera& camera = *engine.mainCamera();
    const Vec3 middle = camera.transform().position();
    const float perUnit = engine.screen().height / (2.f * camera.orthographicSize);
    return {engine.screen().width * 0.5f + (world.x - middle.x) * perUnit,
            engine.screen().height * 0.5f - (world.y - middle.y) * perUnit};
}

std::string boardText(const GameManager& gm) {
    std::string text;
    for (const auto& cell : gm.cells()) {
        text += tokenOf(*cell) + " ";
    }
    return text;
}

float cellPixels(Engine& engine) {
    return engine.screen().height / (2.f * engine.mainCamera()->orthographicSize);
}

Vec3 placeOf(Engine& engine, const std::string& name) {
    const GameObject* object = engine.find(name, true);
    // A fatal assertion cannot stand in a function that returns a value, so a missing object
    // records a failure and the caller goes on with a default position.
    EXPECT_NE(object, nullptr) << name;
    return object ? object->transform.position() : Vec3{};
}

// What the front end does when the window changes: a new screen and the camera's usual fit.
void resize(LiveLevel& level, float width, float height) {
    level.engine.setScreen({width, height});
    // At least 4.5 units stay visible on either side of the middle, and the size never drops below
    // 8: 540x960 gives exactly 8, while 1280x720 gives 2.53 and is raised to 8.
    level.engine.mainCamera()->orthographicSize = std::max(8.f, 4.5f * height / width);
    level.engine.step();
}

LevelSetup onScreenOf(float width, float height) {
    LevelSetup setup;
    // The sizes are captured by value because the returned setup outlives this call's parameters.
    setup.before([width, height](Engine& engine) { engine.setScreen({width, height}); });
    return setup;
}

struct WideScreen {
    float width;
    float height;
    // Whether the height leaves room for cells of 48 pixels.
    bool roomy;
};

const std::vector<std::string> besideTheBoard = {"MovesLeft", "ScoreText1", "StarGauge", "MissionItems",
                                                 "TrayBar"};

} // namespace

TEST(LandscapeLayoutTest, OnAWideScreenTheBoardAndBasketsFillTheHeightWithTheDisplayBeside) {
    for (const WideScreen screen : {WideScreen{1280, 720, true}, WideScreen{1366, 768, true},
                                    WideScreen{1920, 1080, true}, WideScreen{800, 600, false}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        LiveLevel level(onScreenOf(screen.width, screen.height));
        level.engine.step();
        if (screen.roomy) {
            // At a height of 720, cells of 48 pixels need an orthographic size of at most 7.5; a
            // size of 8 would give 45 and fail.
            EXPECT_GE(cellPixels(level.engine), 48.f);
        }
        std::vector<std::string> column = {"BasketSource"};
        for (int slot = 0; slot < 9; ++slot) {
            column.push_back("Slot" + std::to_string(slot));
        }
        float columnEdge = 0.f;
        for (const std::string& name : column) {
            const Pixels at = onScreen(level.engine, placeOf(level.engine, name));
            EXPECT_GT(at.y, 0.f) << name;
            EXPECT_LT(at.y, screen.height) << name;
            columnEdge = std::max(columnEdge, std::abs(at.x - screen.width * 0.5f));
        }
        // Opposite corners of the 7 x 9 board; taking the smaller and larger y below keeps the
        // checks independent of which row is drawn on top.
        const Pixels boardTop = onScreen(level.engine, level.gm->iBoard(0, 0).position);
        const Pixels boardBottom = onScreen(level.engine, level.gm->iBoard(6, 8).position);
        EXPECT_GT(std::min(boardTop.y, boardBottom.y), 0.f);
        EXPECT_LT(std::max(boardTop.y, boardBottom.y), screen.height);
        for (const std::string& name : besideTheBoard) {
            const Pixels at = onScreen(level.engine, placeOf(level.engine, name));
            // The distance counts to either side of the middle. With a column edge at 200 pixels
            // and cells of 48, an item has to be more than 248 pixels out.
            EXPECT_GT(std::abs(at.x - screen.width * 0.5f), columnEdge + cellPixels(level.engine)) << name;
            EXPECT_GT(at.x, 0.f) << name;
            EXPECT_LT(at.x, screen.width) << name;
            EXPECT_GT(at.y, 0.f) << name;
            EXPECT_LT(at.y, screen.height) << name;
        }
    }
}

TEST(LandscapeLayoutTest, TurningBackUprightPutsEverythingWhereThePortraitSceneHadIt) {
    LiveLevel level(onScreenOf(540, 960));
    level.engine.step();
    std::map<std::string, Vec3> upright;
    for (const std::string& name : besideTheBoard) {
        upright[name] = placeOf(level.engine, name);
    }
    const Vec3 camera = level.engine.mainCamera()->transform().position();
    resize(level, 1280, 720);
    // Without this the test could pass on a layout that never left portrait, since nothing would
    // have moved.
    ASSERT_TRUE(level.engine.activeScene().findComponent<LandscapeLayout>()->inLandscape());
    EXPECT_TRUE(level.engine.find("GoalsPanel"));
    resize(level, 540, 960);
    EXPECT_FALSE(level.engine.find("GoalsPanel"));
    EXPECT_TRUE(level.engine.find("HudPanel"));
    const Vec3 cameraNow = level.engine.mainCamera()->transform().position();
    EXPECT_FLOAT_EQ(cameraNow.y, camera.y);
    for (const std::string& name : besideTheBoard) {
        const Vec3 now = placeOf(level.engine, name);
        EXPECT_FLOAT_EQ(now.x, upright[name].x) << name;
        EXPECT_FLOAT_EQ(now.y, upright[name].y) << name;
    }
}

// The baskets catch the thrown fruit where they stand, so a wide screen must not move them.
TEST(LandscapeLayoutTest, AWideScreenPlaysTheSameGame) {
    auto play = [](float width, float height) {
        LiveLevel level(onScreenOf(width, height));
        for (int turn = 0; turn < 14; ++turn) {
            // x stays at 5 or less so that x + 1 is still on the board, and steps of 4 modulo 9
            // reach all nine rows within nine turns. Turn 7, for example, drags from (1, 1) to (2,
            // 1).
            const int x = turn % 6;
            const int y = (turn * 4) % 9;
            level.drag(x, y, x + 1, y);
            for (int frame = 0; frame < 150; ++frame) {
                level.engine.step();
            }
        }
        std::string played = boardText(*level.gm) + " score " + std::to_string(level.gm->score) + " caught " +
                             std::to_string(level.eventsOf(GameEventType::caught).size());
        for (const auto& count : level.engine.activeScene().findComponent<GP_TrayBasket>()->slotCounts()) {
            // A dash keeps a slot without a count distinct from one whose count is 0.
            played += " " + (count ? std::to_string(*count) : std::string("-"));
        }
        return std::make_pair(played, level.eventsOf(GameEventType::caught).size());
    };
    const auto upright = play(540, 960);
    // Equal results would say little about the baskets if no fruit had been caught.
    EXPECT_GT(upright.second, 0u);
    EXPECT_EQ(play(1280, 720).first, upright.first);
}
