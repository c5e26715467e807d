/*
 * Drives the world map scene with clicks, drags, keys and passing time, then checks what it shows,
 * logs and stores. Each MapGame sets up the progress record, a recording URL opener and, if given,
 * the level files in a hook that runs before its scene loads. A test then acts through the
 * engine's input, or changes the stored values, and reads texts, sprites, positions and
 * preferences back. Progress uses the same code throughout: -1 for a won level, 1 for one open to
 * play, 0 for a locked one.
 */
#include "GoalFixture.h"
#include "LiveLevel.h"
#include "RecordingOpener.h"
#include "meta/LayerShopControll.h"
#include "meta/LayerSpinControll.h"
#include "meta/MapProgress.h"
#include "platform/Button.h"
#include "worldmap/CoinText.h"
#include "worldmap/ControllerButtonMap.h"
#include "worldmap/ReadDataMap.h"

#include <gtest/gtest.h>

#include <climits>

using namespace orchard;
using namespace orchard::testing;

namespace {

// Builds the stored text from {state, stars} pairs. The size is read before the push, so entries
// are numbered from 0 in the order given: the first pair is level 1 on the map.
std::string record(const std::vector<std::array<int, 2>>& entries) {
    Levemapmanager stored;
    for (const auto& [state, stars] : entries) {
        stored.LevelMaps.push_back({static_cast<int>(stored.LevelMaps.size()), state, stars});
    }
    return MapProgress::toText(stored);
}

// A map of `levels` copies of the test level, with this map progress stored.
struct MapGame {
    LiveLevel game;
    // The opener gets this vector's address, so a test can count the pages the map asked for.
    std::vector<std::string> opened;

    // Loads the map before it returns, so a test starts with the scene already up. An empty
    // dataMap leaves the progress key unset, which is how a new player starts.
    explicit MapGame(int levels, const std::string& dataMap = {},
                     std::function<void(Engine&)> files = nullptr) {
        LevelSetup setup;
        setup.playing(testLevel(), levels).inScene("GameMap").before([this, dataMap, files](Engine& engine) {
            if (!dataMap.empty()) {
                engine.prefs().setString("DataMap", dataMap);
            }
            engine.setUrlOpener(std::make_unique<RecordingOpener>(&opened));
            if (files) {
                files(engine);
            }
        });
        game.load(setup);
    }
    Engine& engine() { return game.engine; }
    // Looked up afresh on each call, so it still works after the map scene is loaded again; the
    // map must be the active scene.
    ReadDataMap& levels() { return *engine().activeScene().findComponent<ReadDataMap>(); }
    // A name, or a path from a named object ("Level1/Number").
    GameObject& find(const std::string& name) {
        // Without a slash the position is npos, and substr then yields the whole name. The true
        // lets the search reach switched-off objects too, which popupOpen needs to find a closed
        // popup.
        const size_t slash = name.find('/');
        GameObject* object = engine().find(name.substr(0, slash), true);
        if (object && slash != std::string::npos) {
            object = object->findChild(name.substr(slash + 1));
        }
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    void click(const std::string& name) { engine().input().click(find(name)); }
    Vec3 levelPosition(int number) {
        return find("LevelParent" + std::to_string(number)).transform.localPosition;
    }
    // Takes off the offset at which the avatar stands from its level, so the result can be
    // compared directly with levelPosition.
    Vec3 avatarPosition() { return find("Avatar").transform.localPosition - levels().avatarOffset; }
    bool popupOpen() { return find("LayerLoadLevel").activeSelf(); }
};

std::vector<int> statesOf(const ReadDataMap& levels) {
    std::vector<int> states;
    for (const ShownLevel& level : levels.shown) {
        states.push_back(level.state);
    }
    return states;
}

std::vector<int> starsOf(const ReadDataMap& levels) {
    std::vector<int> stars;
    for (const ShownLevel& level : levels.shown) {
        stars.push_back(level.stars);
    }
    return stars;
}

} // namespace

// Each level shows as the map progress says; a record made for a shorter map keeps its wins.
TEST(WorldMap, ShowsEachLevelAsTheProgressSays) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<int> states;
        std::vector<int> stars;
        int avatarLevel;
    };
    // The avatar stands on the last level in state 1, or on the last level of the map when all are
    // won. In the shorter record two wins are kept and level 3, which has no entry, opens as the
    // current one. Stars are held to 0 to 3: 4 and INT_MAX show as 3, -1 and INT_MIN as 0.
    const Case cases[] = {
        {"a new player", "", {1, 0, 0}, {0, 0, 0}, 1},
        {"one level won", record({{-1, 3}, {1, 0}, {0, 0}}), {-1, 1, 0}, {3, 0, 0}, 2},
        {"two current levels", record({{1, 0}, {1, 0}, {0, 0}}), {1, 1, 0}, {0, 0, 0}, 2},
        {"every level won", record({{-1, 1}, {-1, 2}, {-1, 3}}), {-1, -1, -1}, {1, 2, 3}, 3},
        {"made for a shorter map", record({{-1, 2}, {-1, 1}}), {-1, -1, 1}, {2, 1, 0}, 3},
        {"unreadable", "{oops", {1, 0, 0}, {0, 0, 0}, 1},
        {"stars out of range", record({{-1, 4}, {-1, -1}, {-1, INT_MAX}}), {-1, -1, -1}, {3, 0, 3}, 3},
        {"stars at the ends of the int range",
         record({{-1, INT_MIN}, {-1, INT_MAX}, {1, INT_MIN}}),
         {-1, -1, 1},
         {0, 3, 0},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapGame map(3, c.stored);
        EXPECT_EQ(statesOf(map.levels()), c.states);
        EXPECT_EQ(starsOf(map.levels()), c.stars);
        EXPECT_EQ(map.levels().avatarLevel, c.avatarLevel);
        // The read is told no map length, so three entries here mean that the map wrote its
        // completed record back, even where nothing, two levels or unreadable text was stored.
        Levemapmanager stored = MapProgress::read(map.engine().prefs(), map.engine().log());
        ASSERT_EQ(stored.LevelMaps.size(), 3u) << "the stored record covers the whole map";
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(stored.LevelMaps[i].KeyLock, c.states[i]);
            // A won level stays clickable for another play; state 0 alone disables the button.
            EXPECT_EQ(map.find("Level" + std::to_string(i + 1)).getComponent<Button>()->enabled(),
                      c.states[i] != 0);
        }
        EXPECT_EQ(map.find("Level1/Number").getComponent<TextMesh>()->text, "1");
        EXPECT_EQ(map.find("LevelParent1/Stars").activeSelf(), c.states[0] == -1);
    }
}

// The first map of a game walks the avatar from level 1; later maps from the level just won.
TEST(WorldMap, TheAvatarWalksToTheCurrentLevel) {
    MapGame map(4, record({{-1, 3}, {-1, 3}, {1, 0}, {0, 0}}));
    // The map's first frame has already taken the avatar one step.
    auto closeTo = [&](int level) {
        // Half a unit allows for the step already taken, so this tells which level the walk began
        // from rather than an exact place.
        return distance2d(map.avatarPosition(), map.levelPosition(level)) < 0.5f;
    };
    EXPECT_TRUE(closeTo(1));
    map.engine().runFor(0.6);
    // Compared without tolerance: the walk must end on the level itself, not just near it, within
    // 0.6 seconds.
    EXPECT_EQ(map.avatarPosition(), map.levelPosition(3));
    // The scene is loaded again in the same engine, so whatever tells a later visit from the first
    // must outlive the scene.
    map.engine().loadSceneNow("GameMap");
    map.engine().step();
    EXPECT_TRUE(closeTo(2)) << "a later visit starts one level back";
    map.engine().runFor(0.6);
    EXPECT_EQ(map.avatarPosition(), map.levelPosition(3));
}

// The popup shows the chosen level's goal from its file, and nothing left from an earlier one.
TEST(WorldMap, ThePopupShowsTheChosenLevelsGoal) {
    const nlohmann::json fruit =
        with(testLevel(), {{"targetMove", true},
                           {"targetFruit", true},
                           {"lstMissionFruitAmout", {{{"name", "apple"}, {"amount", 15}}}}});
    const nlohmann::json worms =
        with(testLevel(), {{"targetBug", true}, {"soluongSau", {3, 2}}, {"countSpwanTreasure", 5}});
    const nlohmann::json score = with(testLevel(), {{"taregtScore", true}, {"score1", 1500}});
    // All three levels are open, so that each button takes the click.
    MapGame map(3, record({{1, 0}, {1, 0}, {1, 0}}), [&](Engine& engine) {
        auto files = std::make_unique<MemoryResourceSource>();
        files->add("Level/Level1.json", fruit.dump());
        files->add("Level/Level2.json", worms.dump());
        files->add("Level/Level3.json", score.dump());
        engine.setResourceSource(std::move(files));
    });
    struct Case {
        const char* button;
        std::string title;
        std::string goal;
        std::string score;
        std::string limit;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    const Case cases[] = {
        {"Level1", "Level 1", "Catch the fruit", "", "30 moves", {{"15/15", "art/fruit/apple"}}},
        {"Level2",
         "Level 2",
         "Bring the worms home",
         "",
         "30 moves",
         {{"3/3", "art/pieces/worm1"}, {"2/2", "art/pieces/worm2"}}},
        {"Level3", "Level 3", "Reach the score", "1500", "", {}},
    };
    // One map serves the three cases in turn, so leftovers would show: Level2 must replace the
    // apple line with two worm lines, and Level3 must end with none and no move limit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        map.click(c.button);
        map.engine().step();
        EXPECT_TRUE(map.popupOpen());
        EXPECT_EQ(map.levels().txtLevel->text, c.title);
        EXPECT_EQ(map.levels().txtGoal->text, c.goal);
        EXPECT_EQ(map.levels().txtScore->text, c.score);
        EXPECT_EQ(map.levels().txtLimit->text, c.limit);
        std::vector<std::pair<std::string, std::string>> lines;
        for (GameObject* line : map.find("parentMission").children()) {
            // A mission line keeps its text in the first child and its picture in the second, so
            // the order of the children matters here.
            lines.emplace_back(line->children()[0]->getComponent<TextMesh>()->text,
                               line->children()[1]->getComponent<SpriteRenderer>()->sprite);
        }
        EXPECT_EQ(lines, c.lines);
        // Choosing a level already stores its number, before play is pressed. Dropping the five
        // letters of the button's name leaves that number, as 2 from Level2.
        EXPECT_EQ(map.engine().prefs().getInt("level"), std::stoi(std::string(c.button).substr(5)));
        map.click("btnCloseLayer");
        EXPECT_FALSE(map.popupOpen());
    }
}

// A file with a number no level can have is refused by the popup, whole and with one line naming
// the number, as the level scene refuses it, rather than shown as a count.
TEST(WorldMap, ThePopupRefusesANumberNoLevelHas) {
    struct Case {
        const char* what;
        nlohmann::json change;
        std::string told;
    };
    const nlohmann::json fruitGoal = {{"targetMove", true}, {"targetFruit", true}};
    // Three of the numbers lie one step outside their range: -1 moves, 3601 seconds and 1000
    // apples. The other two are the ends of int. A number inside a list is told by its path,
    // counted from 0, so the second worm count is soluongSau[1].
    const Case cases[] = {
        {"a star score past the most",
         {{"taregtScore", true}, {"score1", INT_MAX}},
         "\"score1\" is 2147483647; a level has 0 to 99999999"},
        {"moves below none", {{"move", -1}}, "\"move\" is -1; a level has 0 to 999"},
        {"an hour and a second",
         {{"targetTime", true}, {"timeGiven", 3601.0}},
         "\"timeGiven\" is 3601; a level has 0 to 3600"},
        {"a fruit count past the most",
         with(fruitGoal, {{"lstMissionFruitAmout", {{{"name", "apple"}, {"amount", 1000}}}}}),
         "\"lstMissionFruitAmout[0].amount\" is 1000; a level has 0 to 999"},
        {"a worm count below none",
         {{"targetBug", true}, {"soluongSau", {3, INT_MIN}}},
         "\"soluongSau[1]\" is -2147483648; a level has 0 to 999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new map for each case keeps the log free of earlier refusals, which the count below
        // relies on.
        MapGame map(1, record({{1, 0}}), [&](Engine& engine) {
            auto files = std::make_unique<MemoryResourceSource>();
            files->add("Level/Level1.json", with(testLevel(), c.change).dump());
            engine.setResourceSource(std::move(files));
        });
        map.click("Level1");
        map.engine().step();
        EXPECT_EQ(map.levels().txtScore->text, "");
        EXPECT_TRUE(map.find("parentMission").children().empty());
        const std::vector<std::string>& lines = map.game.log.lines;
        // Whole lines are compared, so a refusal that is worded differently, or logged twice,
        // fails.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Level popup: Level1 cannot be read: " + c.told), 1)
            << ::testing::PrintToString(lines);
    }
}

// Play carries the chosen level into the level scene half a second later; a locked level
// cannot be chosen.
TEST(WorldMap, PlayStartsTheChosenLevel) {
    MapGame map(3, record({{-1, 2}, {1, 0}, {0, 0}}));
    map.click("Level3");
    EXPECT_FALSE(map.popupOpen()) << "a locked level opens nothing";
    map.click("Level2");
    map.click("btnPlay");
    // The two runs bracket the half second: at 0.4 the map must still be there, at 0.6 the level
    // scene must have taken over.
    map.engine().runFor(0.4);
    EXPECT_EQ(map.engine().activeScene().name(), "GameMap");
    map.engine().runFor(0.2);
    EXPECT_EQ(map.engine().activeScene().name(), "GamePlay");
    EXPECT_EQ(map.engine().prefs().getInt("level"), 2);
    EXPECT_NE(BrixUtils::gm(map.engine()), nullptr);
}

// One million itself still reads in thousands, as 1000k; the change to millions comes just above
// it, so 1000001 gives 1.000001m. Trailing zeros are dropped, as in 2.5m.
TEST(WorldMap, CoinsReadInThousandsOrMillions) {
    const std::pair<float, const char*> cases[] = {
        {0.f, "0k"},          {500.f, "0.5k"},          {12345.f, "12.345k"}, {999999.f, "999.999k"},
        {1000000.f, "1000k"}, {1000001.f, "1.000001m"}, {2500000.f, "2.5m"},
    };
    for (const auto& [coins, text] : cases) {
        EXPECT_EQ(compactCoinText(coins), text) << coins;
    }
}

TEST(WorldMap, CountersFollowTheStore) {
    MapGame map(3);
    // The values change after the map has loaded, so the counters have to pick them up within one
    // frame instead of keeping what they read at the start.
    map.engine().prefs().setInt("totalcoin", 12345);
    map.engine().prefs().setInt("totalgio", 7);
    map.engine().step();
    EXPECT_EQ(map.find("Coins/Count").getComponent<TextMesh>()->text, "12.345k");
    EXPECT_EQ(map.find("Baskets/Count").getComponent<TextMesh>()->text, "7");
}

TEST(WorldMap, TheBackKeyAndTheBackButtonLeadToTheMenu) {
    for (bool key : {true, false}) {
        SCOPED_TRACE(key ? "the back key" : "the back button");
        // Each way out needs its own map, since the first one leaves the map scene.
        MapGame map(3);
        if (key) {
            map.engine().input().setKeyHeld(keys::escape, true);
        } else {
            map.click("btnBack");
        }
        map.engine().step();
        map.engine().step();
        EXPECT_EQ(map.engine().activeScene().name(), "GameMenu");
    }
}

// The shop opens after its button's punch; the spin's coin offer opens the shop on its coin page;
// more games opens the developer's page over the map.
TEST(WorldMap, TheMapOpensTheShopTheSpinAndMoreGames) {
    MapGame map(3);
    map.click("btnShop");
    map.engine().runFor(0.2);
    // Asks the engine directly, because the fixture's find counts a missing object as a failure,
    // and here the shop must not exist yet. It has to appear between 0.2 and 0.4 seconds after the
    // click.
    EXPECT_EQ(map.engine().find("LayerShop"), nullptr);
    map.engine().runFor(0.2);
    ASSERT_NE(map.engine().find("LayerShop"), nullptr);
    EXPECT_FALSE(map.engine().find("LayerShop")->getComponent<LayerShopControll>()->openOnCoinPage);

    map.click("ButtonSpin");
    map.engine().step();
    ASSERT_NE(map.engine().find("LayerSpinRoot"), nullptr);
    map.engine().activeScene().findComponent<LayerSpinControll>()->onBuyCoins();
    std::vector<LayerShopControll*> shops = map.engine().activeScene().findComponents<LayerShopControll>();
    // The first shop was never closed, so the spin's shop is the second. Taking the last one
    // relies on the components being listed in the order they were made.
    ASSERT_EQ(shops.size(), 2u);
    EXPECT_TRUE(shops.back()->openOnCoinPage);

    map.click("btnMore");
    EXPECT_TRUE(map.find("LayerMoreGame").activeSelf());
    EXPECT_EQ(map.opened.size(), 1u);
    map.click("btnCloseMoreGame");
    EXPECT_FALSE(map.find("LayerMoreGame").activeSelf());
}

// A finger drags the path within its ends, and a drag that began on a level is not a choice; the
// wheel scrolls too.
TEST(WorldMap, ThePathScrollsUnderTheFingerAndTheWheel) {
    // Thirty levels give the path room to scroll; the checks below need it to travel more than 6
    // units.
    MapGame map(30);
    GameObject& path = map.find("MapPath");
    EXPECT_EQ(path.transform.localPosition.y, 0.f) << "level 1 is current, at the bottom";
    PointerInput& input = map.engine().input();
    // Taken once, while the path is at 0. The first drag leaves the path there, so the second
    // press lands on level 1 again.
    const Vec3 level1 = map.find("Level1").transform.position();
    auto dragBy = [&](float dy) {
        input.press(level1);
        map.engine().step();
        // The drag is spread over ten frames, half a unit each for a distance of 5, so the finger
        // is still moving when it lets go and the path has a speed to glide on with.
        for (int i = 1; i <= 10; ++i) {
            input.move(level1 + Vec3{0.f, dy * static_cast<float>(i) / 10.f, 0.f});
            map.engine().step();
        }
        input.release(input.position());
    };
    const int chosenBefore = map.engine().prefs().getInt("level");
    dragBy(5.f);
    // The path's height runs from 0 at the bottom end down into negative values as the player
    // climbs, so an upward drag has nowhere to go.
    EXPECT_FLOAT_EQ(path.transform.localPosition.y, 0.f) << "the path stops at its bottom end";
    dragBy(-5.f);
    EXPECT_NEAR(path.transform.localPosition.y, -5.f, 0.01f) << "the path follows the finger";
    EXPECT_FALSE(map.popupOpen()) << "a drag is not a choice";
    EXPECT_EQ(map.engine().prefs().getInt("level"), chosenBefore);
    // No input arrives during these two seconds, so anything beyond the -5 of the drag comes from
    // the glide.
    map.engine().runFor(2.0);
    EXPECT_LT(path.transform.localPosition.y, -6.f) << "a fling glides on";
    const float afterFling = path.transform.localPosition.y;
    input.move({0.f, 0.f, 0.f});
    input.scroll(2.f);
    map.engine().step();
    // Strictly lower, so the fling must not have reached the far end already, or the wheel would
    // have nothing left to move.
    EXPECT_LT(path.transform.localPosition.y, afterFling) << "the wheel turned away climbs the map";
}
