#include "../ChildReport.h"
#include "LiveLevel.h"

#include "ShopFixture.h"
#include "extras/GP_TrayBasket.h"
#include "extras/GP_TrayItem.h"
#include "meta/Data.h"
#include "meta/MapProgress.h"
#include "meta/SpinTime.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/native/SqlitePrefs.h"
#include "scenes/LuckySpin.h"
#include "scenes/ShopTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orchard::testing {
namespace {

const LocalDateTime morning{2026, 12, 23, 9, 0, 0};
const std::vector<std::string> countKeys = {Data::keyCoin,    Data::keyGio,    Data::keyBinhThuoc,
                                            Data::keyBinhXit, Data::keyBanTay, Data::keyBua};

// A failed open or a failed report ends the child with a status of its own, which the parent sees
// as a child that stopped before it was killed.
std::unique_ptr<PrefsStore> openInChild(const std::string& path) {
    Log stopOnFailure([](std::string_view) { _exit(2); });
    auto opened = SqlitePrefs::open(path, stopOnFailure);
    if (!opened) {
        _exit(1);
    }
    return std::move(opened.value());
}

void report(int reportFd, int number) {
    if (write(reportFd, &number, sizeof number) != static_cast<ssize_t>(sizeof number)) {
        _exit(3);
    }
}

std::vector<int> countsIn(const PrefsStore& prefs) {
    std::vector<int> held;
    for (const std::string& key : countKeys) {
        held.push_back(prefs.getInt(key));
    }
    return held;
}

std::string listed(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers) {
        text += (text.empty() ? "" : " ") + std::to_string(number);
    }
    return text;
}

// The change after `reported` ones may have been saved whole before the kill, or not at all.
std::string unlessSavedOrNext(int saved, int reported, const std::string& what) {
    if (saved == reported || saved == reported + 1) {
        return {};
    }
    return what + " shows " + std::to_string(saved) + " changes saved after " + std::to_string(reported) +
           " were reported";
}

// --- A basket earned in a level: the tray's nine places are full, so each one goes to the stock.

[[noreturn]] void earnBasketsUntilKilled(const std::string& path, int reportFd) {
    std::unique_ptr<PrefsStore> store = openInChild(path);
    LiveLevel level(LevelSetup().withoutPresentation().before([&store](Engine& game) {
        game.setPrefs(std::move(store));
        game.prefs().setInt(Data::level, 1);
    }));
    auto* tray = level.engine.activeScene().findComponent<GP_TrayBasket>();
    if (!level.gm || !tray) {
        _exit(4);
    }
    for (int earned = 1;; ++earned) {
        tray->startRoutine(tray->AddBasket(1, tray->gameObject().transform.position(), 0));
        level.engine.runFor(0.7);
        report(reportFd, earned);
    }
}

std::string earnedBasketProblem(const PrefsStore& prefs, int reported) {
    return unlessSavedOrNext(prefs.getInt(Data::keyGio), reported, "the basket stock");
}

// --- A hammer spent on the board, from a stock of them.

constexpr int hammersHeld = 1000;

void holdHammers(PrefsStore& prefs) {
    prefs.setInt(Data::keyBua, hammersHeld);
}

// Reports, after each strike, how many hammers the store has spent; each strike waits for the
// board to settle from the one before.
[[noreturn]] void spendHammersUntilKilled(const std::string& path, int reportFd) {
    std::unique_ptr<PrefsStore> store = openInChild(path);
    LiveLevel level(LevelSetup().withoutPresentation().before([&store](Engine& game) {
        game.setPrefs(std::move(store));
        game.prefs().setInt(Data::level, 1);
    }));
    GameObject* hammer = level.engine.find(GP_TrayItem::item(GP_TrayItem::Booster::bua).name);
    if (!level.gm || !hammer) {
        _exit(4);
    }
    PrefsStore& prefs = level.engine.prefs();
    for (;;) {
        level.engine.runFor(2.0);
        level.engine.input().click(*hammer);
        level.engine.input().press(level.gm->iBoard(3, 4).position);
        level.engine.input().release(level.gm->iBoard(3, 4).position);
        report(reportFd, hammersHeld - prefs.getInt(Data::keyBua));
    }
}

std::string spentHammerProblem(const PrefsStore& prefs, int reported) {
    return unlessSavedOrNext(hammersHeld - prefs.getInt(Data::keyBua), reported, "the hammer stock");
}

// --- A spin of the lucky wheel, a day's wait after the one before: its prize and the new wait.

// Each spin on a day of its own, so the stored start of the wait tells which spin it came from.
LocalDateTime dayOfSpin(int spin) {
    return addSeconds(morning, int64_t{2} * spinTime::waitSeconds * spin);
}

class SpinningGame {
public:
    explicit SpinningGame(std::unique_ptr<PrefsStore> prefs) {
        engine.setPrefs(std::move(prefs));
        auto source = std::make_unique<FixedDateTime>(morning);
        clock = source.get();
        engine.setDateTime(std::move(source));
        spin = openSpinOverEmptyMap(engine);
    }

    // The free spin of that day, played until the pointer is ready for the next one. The wheel
    // stops 10.6 s after the press and the pointer touches its prize a frame later: `onFrame` is
    // called after each frame around then, so a kill can be aimed at those frames.
    template <class OnFrame> bool play(int number, OnFrame onFrame) {
        clock->set(dayOfSpin(number));
        GameObject* button = engine.find("spinButton");
        if (!spin || !button) {
            return false;
        }
        engine.input().click(*button);
        engine.runFor(10.5);
        for (int frame = 0; frame < framesWatched; ++frame) {
            engine.step();
            onFrame();
        }
        engine.runFor(4.5);
        return true;
    }

    static constexpr int framesWatched = 12;
    Engine engine;
    FixedDateTime* clock = nullptr;
    LayerSpinControll* spin = nullptr;
};

int spinOfWait(const std::string& waitStart);

// Reports, after each frame around the wheel's stop, how many spins the store has saved.
[[noreturn]] void spinUntilKilled(const std::string& path, int reportFd) {
    SpinningGame game(openInChild(path));
    game.engine.log().setSink([](std::string_view) {});
    PrefsStore& prefs = game.engine.prefs();
    for (int spin = 1;; ++spin) {
        if (!game.play(spin, [&] { report(reportFd, spinOfWait(prefs.getString(Data::keyDateTime))); })) {
            _exit(4);
        }
    }
}

constexpr int mostSpins = 3;

// The counts after each number of spins from an empty store, played the same way in memory.
const std::vector<std::vector<int>>& countsAfterSpins() {
    static const std::vector<std::vector<int>> counts = [] {
        SpinningGame game(std::make_unique<MemoryPrefs>());
        std::vector<std::vector<int>> afterEach{countsIn(game.engine.prefs())};
        for (int spin = 1; spin <= mostSpins + 1; ++spin) {
            game.play(spin, [] {});
            afterEach.push_back(countsIn(game.engine.prefs()));
        }
        return afterEach;
    }();
    return counts;
}

int spinOfWait(const std::string& waitStart) {
    for (int spin = 1; spin <= mostSpins + 1; ++spin) {
        if (waitStart == spinTime::format(dayOfSpin(spin))) {
            return spin;
        }
    }
    return waitStart.empty() || waitStart == spinTime::defaultText ? 0 : -1;
}

std::string spinPrizeProblem(const PrefsStore& prefs, int reported) {
    const std::string waitStart = prefs.getString(Data::keyDateTime);
    const int spins = spinOfWait(waitStart);
    if (spins < 0) {
        return "the wait starts at \"" + waitStart + "\", when no spin was played";
    }
    const std::vector<int> held = countsIn(prefs);
    if (held != countsAfterSpins()[static_cast<size_t>(spins)]) {
        return "the wait of spin " + std::to_string(spins) + " runs with the counts " + listed(held) +
               " where that spin leaves " + listed(countsAfterSpins()[static_cast<size_t>(spins)]);
    }
    return unlessSavedOrNext(spins, reported, "the wait");
}

// --- Unreadable map progress kept aside, again and again: each copy once, under its own key.

std::string brokenMap(int number) {
    return "{broken " + std::to_string(number);
}

[[noreturn]] void keepMapsAsideUntilKilled(const std::string& path, int reportFd) {
    std::unique_ptr<PrefsStore> prefs = openInChild(path);
    const Log quiet;
    for (int kept = 1;; ++kept) {
        prefs->setString(MapProgress::key, brokenMap(kept));
        MapProgress::read(*prefs, quiet);
        report(reportFd, kept);
    }
}

std::string keptAsideProblem(const PrefsStore& prefs, int reported) {
    std::vector<std::string> copies;
    for (const std::string& key : prefs.keys()) {
        if (key.rfind(std::string(MapProgress::key) + "Unreadable", 0) == 0) {
            copies.push_back(prefs.getString(key));
        }
    }
    std::sort(copies.begin(), copies.end());
    std::vector<std::string> expected;
    for (int number = 1; number <= static_cast<int>(copies.size()); ++number) {
        expected.push_back(brokenMap(number));
    }
    std::sort(expected.begin(), expected.end());
    if (copies != expected) {
        return "the copies kept aside are not one of each unreadable map";
    }
    const int kept = static_cast<int>(copies.size());
    const std::string left = prefs.getString(MapProgress::key);
    if (!left.empty() && left != brokenMap(kept + 1)) {
        return "the map \"" + left + "\" is still in place after " + std::to_string(kept) + " copies";
    }
    return unlessSavedOrNext(kept, reported, "the copies kept aside");
}

struct KillCase {
    const char* name;
    // In the parent, on the store the child starts from; may be null.
    void (*setUp)(PrefsStore& prefs);
    // In the child: one change after another on the store at this path, each reported once saved.
    void (*work)(const std::string& path, int reportFd);
    // Reports the child makes before the kill, drawn from 1 to this.
    int mostReports;
    // What is wrong with the store after the kill, empty when it holds a whole number of changes.
    std::string (*problem)(const PrefsStore& prefs, int reported);
};

// Each round starts from an empty store, so what the child saved is all there is to check.
TEST(StoreKill, KilledWhileSavingTheStoreHoldsEachChangeWholeOrNotAtAll) {
    const KillCase cases[] = {
        {"an earned basket", nullptr, earnBasketsUntilKilled, 6, earnedBasketProblem},
        {"a spent hammer", holdHammers, spendHammersUntilKilled, 6, spentHammerProblem},
        {"a map kept aside", nullptr, keepMapsAsideUntilKilled, 6, keptAsideProblem},
        {"a spin prize and its wait", nullptr, spinUntilKilled, mostSpins * SpinningGame::framesWatched,
         spinPrizeProblem},
    };
    for (const KillCase& kill : cases) {
        SCOPED_TRACE(kill.name);
        char folder[] = "/tmp/orchard-store-kill-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        LogCapture capture;
        Log log(capture.sink());
        Random chance(29);
        int mostReported = 0;
        for (int round = 0; round < 100; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const std::string path = std::string(folder) + "/round" + std::to_string(round) + ".sqlite3";
            if (kill.setUp) {
                auto store = SqlitePrefs::open(path, log);
                ASSERT_TRUE(store.ok());
                kill.setUp(*store.value());
            }
            int lastReported = 0;
            int status = 0;
            const int reports = chance.range(1, kill.mostReports + 1);
            ASSERT_EQ(
                runThenKill([&](int reportFd) { kill.work(path, reportFd); }, reports, lastReported, status),
                reports);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped early, status " << status;
            auto store = SqlitePrefs::open(path, log);
            ASSERT_TRUE(store.ok());
            ASSERT_EQ(kill.problem(*store.value(), lastReported), "");
            mostReported = std::max(mostReported, lastReported);
        }
        EXPECT_GT(mostReported, 0) << "the child never saved a change";
        EXPECT_TRUE(capture.lines.empty());
        std::filesystem::remove_all(folder);
    }
}

} // namespace
} // namespace orchard::testing
