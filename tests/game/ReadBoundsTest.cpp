/*
 * Feeds out-of-range numbers to two kinds of reader and checks how each answers. Stored counts
 * below zero go through four places in the game that use them, each wrapped in a function that
 * sets up its screen and returns the resulting count with the log. Replay texts are made by
 * patching one good recording, and each must be refused with an error that points at the bad
 * value. Both tests are tables, so a new reader or a new bad value is one more row.
 */
#include "LiveLevel.h"
#include "ShopFixture.h"

#include "extras/GP_TrayBasket.h"
#include "extras/GP_TrayItem.h"
#include "meta/Data.h"
#include "meta/LayerSpinControll.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"
#include "scenes/LuckySpin.h"
#include "scenes/ShopTemplates.h"
#include "sim/Replay.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace orchard::testing {
namespace {

// The count is taken after the reader's action, so it includes what a prize or a purchase added;
// the log holds the lines captured along the way.
struct CountRead {
    int count = 0;
    std::vector<std::string> log;
};

// The wheel resting with the 500-coin prize under the pointer, and the pointer switched on.
CountRead coinsAfterASpinPrize(int stored) {
    Engine engine;
    LogCapture log;
    engine.log().setSink(log.sink());
    engine.setDateTime(std::make_unique<FixedDateTime>(LocalDateTime{2026, 12, 23, 9, 0, 0}));
    LayerSpinControll* spin = openSpinOverEmptyMap(engine);
    engine.prefs().setInt(Data::keyCoin, stored);
    // Three 45-degree steps back from a full turn: 360 - 135 = 225 degrees. The wheel is set
    // before the pointer's collider is switched on, so the step below finds it already at rest on
    // the prize.
    spin->gameObject().transform.localRotation = 360.f - 3 * 45.f;
    engine.find("Choose")->getComponent<CircleCollider2D>()->setEnabled(true);
    engine.step();
    return {engine.prefs().getInt(Data::keyCoin), log.lines};
}

// The damaged count is stored before the shop opens. Two presses of plus raise the popup's
// quantity from 1 to 3, which is the count expected when the stored number is taken as none.
CountRead hammersAfterBuyingThree(int stored) {
    ShopGame game(1000000);
    game.engine.prefs().setInt(Data::keyBua, stored);
    game.open();
    game.choose("bua");
    game.clickTimes("popupPlus", 2);
    game.click("popupBuy");
    return {game.stored(Data::keyBua), game.log.lines};
}

CountRead hammersOnTheBoosterTray(int stored) {
    LiveLevel level(LevelSetup().withoutPresentation().storing(Data::keyBua, stored));
    auto* tray = level.engine.activeScene().findComponent<GP_TrayItem>();
    // A missing tray gives -1, which no row expects, so it fails the comparison instead of passing
    // as an empty stock.
    return {tray ? tray->countBua : -1, level.log.lines};
}

CountRead basketsInTheTraysStock(int stored) {
    LiveLevel level(LevelSetup().withoutPresentation().storing(Data::keyGio, stored));
    return {GP_TrayBasket::counters(level.engine).totalBaket, level.log.lines};
}

struct CountReader {
    const char* what;
    const char* key;
    CountRead (*read)(int stored);
    // What the reader gives when the store held nothing.
    int fromNothing;
};

// A count below zero is a damaged store: every reader takes it as none, says so once in the log,
// and what is added to it starts from nothing.
TEST(ReadBounds, ACountBelowZeroInTheStoreCountsAsNone) {
    const CountReader readers[] = {
        {"a spin prize of 500 coins", Data::keyCoin, coinsAfterASpinPrize, 500},
        {"three hammers bought", Data::keyBua, hammersAfterBuyingThree, 3},
        {"the booster tray", Data::keyBua, hammersOnTheBoosterTray, 0},
        {"the basket tray's stock", Data::keyGio, basketsInTheTraysStock, 0},
    };
    for (const CountReader& reader : readers) {
        // The values run from just below zero to the lowest int. Adding to the stored number
        // itself would show at once: from -1 a prize of 500 would leave 499.
        for (const int stored : {-1, -5000, INT_MIN}) {
            SCOPED_TRACE(std::string(reader.what) + " from " + std::to_string(stored));
            const CountRead read = reader.read(stored);
            EXPECT_EQ(read.count, reader.fromNothing);
            const std::string told =
                "The stored " + std::string(reader.key) + " " + std::to_string(stored) + " counts as 0";
            // The whole line must match, and exactly once: a screen that reads the count
            // repeatedly must not repeat the message, and silence fails too.
            EXPECT_EQ(std::count(read.log.begin(), read.log.end(), told), 1)
                << ::testing::PrintToString(read.log);
        }
    }
}

// A recording of a few frames of level 1 that reads, before each case changes it.
const nlohmann::json wholeReplay = nlohmann::json::parse(R"({
    "level": 1, "levelHash": "0123456789abcdef", "seed": 7, "startFrame": 10, "endFrame": 100,
    "screen": [1080.0, 1920.0], "prefs": {"level": 1, "totalcoin": 20}, "lessons": false,
    "views": [[40, 1080.0, 1920.0, 8.0]],
    "inputs": [{"frame": 40, "press": [-3.0, -1.5]}, {"frame": 41, "key": 27}, {"frame": 42, "scroll": 1.0}],
    "marks": [[40, 0, "a"]]})");

// The change is a JSON merge patch on the good recording, and the error is a part of the expected
// message, so a row may leave out the number it was given.
struct ReplayCase {
    const char* what;
    nlohmann::json change;
    std::string error;
};

TEST(ReadBounds, AReplayWithANumberOutOfRangeIsRefusedNamingIt) {
    Replay whole;
    // The unchanged recording has to read without error, or the refusals below would prove nothing
    // about the changes.
    ASSERT_EQ(readReplay(wholeReplay.dump(), whole), "");
    const std::string notALevel = "is not a level number from 1 to 9999";
    const std::string notFrames = "are not a recording of up to 5184000 frames";
    const std::string badInputs = "the replay's inputs are not a list of frames";
    // Several rows sit just outside a limit. Frames 10 to 5184011 span 5184001, one more than
    // allowed; 1e39 is past the largest float, about 3.4e38; frame 101 follows the last frame,
    // 100. The pref below the int range is widened to 64 bits before the subtraction, which would
    // overflow in int.
    const ReplayCase cases[] = {
        {"level 0", {{"level", 0}}, "the replay's level 0 " + notALevel},
        {"a negative level", {{"level", -3}}, "the replay's level -3 " + notALevel},
        {"a level past the most the game looks for", {{"level", 10000}}, notALevel},
        {"the largest int as the level", {{"level", INT_MAX}}, notALevel},
        {"a 64-bit level", {{"level", INT64_MAX}}, notALevel},
        {"a level as text", {{"level", "9223372036854775807"}}, notALevel},
        {"a 64-bit pref",
         {{"prefs", {{"totalcoin", INT64_MAX}}}},
         "pref \"totalcoin\" is neither text nor a 32-bit whole number"},
        {"a pref below the int range",
         {{"prefs", {{"totalcoin", int64_t{INT_MIN} - 1}}}},
         "pref \"totalcoin\" is neither text nor a 32-bit whole number"},
        {"a screen past the float range",
         {{"screen", {1e300, 1920.0}}},
         "lacks its level, level hash, screen"},
        {"a screen of no width", {{"screen", {0.0, 1920.0}}}, "lacks its level, level hash, screen"},
        {"a negative screen", {{"screen", {1080.0, -1920.0}}}, "lacks its level, level hash, screen"},
        {"a press past the float range", {{"inputs", {{{"frame", 40}, {"press", {1e39, 0.0}}}}}}, badInputs},
        {"a 64-bit key", {{"inputs", {{{"frame", 41}, {"key", INT64_MAX}}}}}, badInputs},
        {"a scroll past the float range", {{"inputs", {{{"frame", 42}, {"scroll", -1e300}}}}}, badInputs},
        {"an input after the last frame", {{"inputs", {{{"frame", 101}, {"key", 27}}}}}, badInputs},
        {"a negative input frame", {{"inputs", {{{"frame", -1}, {"key", 27}}}}}, badInputs},
        {"a view past the float range",
         {{"views", {{40, 1e300, 1920.0, 8.0}}}},
         "views are not lists of four"},
        {"a mark after the last frame", {{"marks", {{101, 0, "a"}}}}, "marks are not lists of frame"},
        {"an end before the start", {{"endFrame", 9}}, "the replay's frames 10 to 9 " + notFrames},
        {"a recording longer than a day", {{"endFrame", 5184011}}, notFrames},
        {"the largest frame number", {{"endFrame", UINT64_MAX}}, notFrames},
        {"a negative start", {{"startFrame", -10}}, "the replay has no \"startFrame\""},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json changed = wholeReplay;
        // A merge patch goes into objects key by key but replaces arrays whole: the prefs rows
        // keep "level" and change just "totalcoin", while an inputs row leaves its one bad input
        // as the entire list.
        changed.merge_patch(c.change);
        Replay replay;
        const std::string error = readReplay(changed.dump(), replay);
        // An accepted replay returns an empty error, in which the expected text cannot be found,
        // so wrongly accepting a row fails here as well.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace orchard::testing
