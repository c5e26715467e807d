/*
 * Checks that a purchase changes coins and item count together, even when the process dies in the
 * middle of one. A forked child buys through the shop popup and sends each stored count to the
 * parent, which kills it after a random number of reports and reopens the same database file. The
 * file carries over from round to round, so every round starts from whatever the last kill left
 * behind.
 */
#include "../ChildReport.h"
#include "ShopFixture.h"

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

constexpr int startingCoins = 2000000000;
constexpr int hammerPrice = 10000;

// Runs in the forked child: buys hammers in random quantities through the popup and reports the
// stored count after each Buy, once its write has committed.
[[noreturn]] void buyUntilKilled(const std::string& path, int reportFd, uint64_t seed) {
    // Any log line ends the child, each failure with its own exit code, which the parent prints as
    // part of the status. _exit skips the exit handlers and buffers inherited from the parent's
    // test run.
    Log stopOnFailure([](std::string_view) { _exit(2); });
    auto opened = SqlitePrefs::open(path, stopOnFailure);
    if (!opened) {
        _exit(1);
    }
    ShopGame game(std::nullopt, std::move(opened.value()));
    game.engine.log().setSink([](std::string_view) { _exit(3); });
    game.open();
    if (!game.choose("bua")) {
        _exit(4);
    }
    Random chance(seed);
    for (;;) {
        game.clickTimes("popupPlus", chance.range(0, 4));
        game.clickTimes("popupMinus", chance.range(0, 4));
        game.click("popupBuy");
        const int count = game.stored("totalbua");
        if (write(reportFd, &count, sizeof count) != static_cast<ssize_t>(sizeof count)) {
            _exit(5);
        }
        game.engine.step();
    }
}

struct Round {
    int lastReported = 0;
    int reports = 0;
    int status = 0;
};

// Lets the child buy until it has reported `purchases` times, then kills it wherever it is.
Round buyThenKill(const std::string& path, int purchases, uint64_t seed) {
    Round round;
    round.reports = runThenKill([&path, seed](int reportFd) { buyUntilKilled(path, reportFd, seed); },
                                purchases, round.lastReported, round.status);
    return round;
}

TEST(PurchaseKill, KilledMidPurchaseTheStoreNeverHoldsCoinsAndCountApart) {
    char folder[] = "/tmp/orchard-purchase-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/prefs.sqlite3";
    LogCapture capture;
    Log log(capture.sink());
    {
        // The block closes this store before the first fork, since an SQLite connection must not
        // be carried into a child process.
        auto store = SqlitePrefs::open(path, log);
        ASSERT_TRUE(store.ok());
        store.value()->setInt("totalcoin", startingCoins);
    }
    Random chance(11);
    int held = 0;
    for (int roundNumber = 0; roundNumber < 25; ++roundNumber) {
        SCOPED_TRACE("round " + std::to_string(roundNumber));
        const Round round =
            buyThenKill(path, chance.range(1, 40), static_cast<uint64_t>(chance.range(1, 1 << 30)));
        // The child's loop has no normal end, so anything but death by signal means one of its
        // _exit calls was reached.
        ASSERT_TRUE(WIFSIGNALED(round.status)) << "buyer stopped early, status " << round.status;
        auto store = SqlitePrefs::open(path, log);
        ASSERT_TRUE(store.ok());
        const int coins = store.value()->getInt("totalcoin");
        const int bought = store.value()->getInt("totalbua");
        // Three hammers leave 1999970000 coins, and 3 * 10000 brings the sum back to 2000000000.
        // It is taken in long long because coins left unpaid beside 20000 hammers would make
        // 2200000000, past the int range.
        EXPECT_EQ(static_cast<long long>(coins) + static_cast<long long>(bought) * hammerPrice,
                  startingCoins);
        // The kill can land between a commit and its report, so the store may be ahead of the last
        // report but not behind it.
        EXPECT_GE(bought, round.lastReported);
        EXPECT_GE(bought, held);
        held = bought;
    }
    EXPECT_GT(held, 0);
    EXPECT_TRUE(capture.lines.empty());
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace orchard::testing
