#include "../ChildReport.h"

#include "meta/Data.h"
#include "meta/MapProgress.h"
#include "platform/Random.h"
#include "platform/native/SqlitePrefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace orchard::testing {
namespace {

constexpr int mapLevels = 5000;

int starsFor(int level) {
    return level % 3 + 1;
}

// Runs in the forked child: wins the next level on the map again and again, saving each win as
// the end of a level does, and reports each level once its win is saved.
[[noreturn]] void winUntilKilled(const std::string& path, int reportFd) {
    Log stopOnFailure([](std::string_view line) {
        if (line.rfind("levelmax=", 0) != 0) {
            _exit(2);
        }
    });
    auto opened = SqlitePrefs::open(path, stopOnFailure);
    if (!opened) {
        _exit(1);
    }
    PrefsStore& prefs = *opened.value();
    for (int level = prefs.getInt(MapProgress::levelMaxKey) + 1;; ++level) {
        MapProgress::saveWin(prefs, stopOnFailure, level, starsFor(level), mapLevels);
        if (write(reportFd, &level, sizeof level) != static_cast<ssize_t>(sizeof level)) {
            _exit(3);
        }
    }
}

// The child wins until it has reported `wins` times, then is killed wherever it is.
int winThenKill(const std::string& path, int wins, int& lastReported, int& status) {
    return runThenKill([&path](int reportFd) { winUntilKilled(path, reportFd); }, wins, lastReported, status);
}

// What the store must hold after the first `won` levels were won, each with its stars.
std::string mapAfterWins(int won) {
    Levemapmanager record;
    for (int level = 1; level <= won; ++level) {
        MapProgress::recordWin(record, level, starsFor(level), mapLevels);
    }
    return MapProgress::toText(record);
}

TEST(WinKill, KilledWhileSavingAWinTheStoreHoldsTheWholeWinOrNone) {
    char folder[] = "/tmp/orchard-win-kill-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/prefs.sqlite3";
    LogCapture capture;
    Log log(capture.sink());
    Random chance(17);
    int held = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int lastReported = 0;
        int status = 0;
        const int wins = chance.range(1, 6);
        ASSERT_EQ(winThenKill(path, wins, lastReported, status), wins);
        ASSERT_TRUE(WIFSIGNALED(status)) << "winner stopped early, status " << status;
        auto store = SqlitePrefs::open(path, log);
        ASSERT_TRUE(store.ok());
        PrefsStore& prefs = *store.value();
        const int won = prefs.getInt(MapProgress::levelMaxKey);
        ASSERT_EQ(prefs.getString(MapProgress::key), mapAfterWins(won)) << won << " levels won";
        ASSERT_EQ(prefs.getInt(Data::level), won + 1);
        EXPECT_GE(won, lastReported);
        EXPECT_GE(won, held);
        held = won;
    }
    EXPECT_GT(held, 100);
    EXPECT_TRUE(capture.lines.empty());
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace orchard::testing
