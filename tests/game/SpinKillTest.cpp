#include "../ChildReport.h"
#include "ShopFixture.h"

#include "meta/Data.h"
#include "meta/LayerSpinControll.h"
#include "meta/SpinTime.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/native/SqlitePrefs.h"
#include "scenes/LuckySpin.h"
#include "scenes/ShopTemplates.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace orchard::testing {
namespace {

constexpr int startingCoins = 2000000000;
constexpr int price = LayerSpinControll::spinPrice;
const LocalDateTime morning{2026, 12, 23, 9, 0, 0};

// The wait before the i-th bought spin, started by the spin before it: a time of its own for
// every purchase, so the stored time tells which purchase the store has reached.
std::string waitStartedFor(int purchase) {
    return spinTime::format(addSeconds(morning, -(60 + purchase)));
}

// Runs in the forked child: the wait runs, a spin is bought to end it, again and again. Each
// wait is reported once saved, so the kill lands while the purchase after it is being saved.
[[noreturn]] void buySpinsUntilKilled(const std::string& path, int reportFd) {
    Log stopOnFailure([](std::string_view) { _exit(2); });
    auto opened = SqlitePrefs::open(path, stopOnFailure);
    if (!opened) {
        _exit(1);
    }
    Engine engine;
    engine.setPrefs(std::move(opened.value()));
    engine.setDateTime(std::make_unique<FixedDateTime>(morning));
    LayerSpinControll* spin = openSpinOverEmptyMap(engine);
    if (!spin) {
        _exit(4);
    }
    for (int purchase = 1;; ++purchase) {
        engine.prefs().setString(Data::keyDateTime, waitStartedFor(purchase));
        if (write(reportFd, &purchase, sizeof purchase) != static_cast<ssize_t>(sizeof purchase)) {
            _exit(3);
        }
        spin->buySpin();
    }
}

int buyThenKill(const std::string& path, int purchases, int& lastReported, int& status) {
    return runThenKill([&path](int reportFd) { buySpinsUntilKilled(path, reportFd); }, purchases,
                       lastReported, status);
}

// A spin paid for always ends the wait: the store never holds the coins taken while the wait it
// was bought to end still runs.
TEST(SpinKill, KilledWhileBuyingASpinTheStoreHoldsThePaymentAndTheEndedWaitOrNeither) {
    char folder[] = "/tmp/orchard-spin-kill-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/prefs.sqlite3";
    LogCapture capture;
    Log log(capture.sink());
    std::map<std::string, int> purchaseWaitingFor;
    for (int purchase = 1; purchase <= 400; ++purchase) {
        purchaseWaitingFor[waitStartedFor(purchase)] = purchase;
    }
    Random chance(23);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            auto store = SqlitePrefs::open(path, log);
            ASSERT_TRUE(store.ok());
            store.value()->setInt(Data::keyCoin, startingCoins);
            store.value()->deleteKey(Data::keyDateTime);
        }
        int lastReported = 0;
        int status = 0;
        const int purchases = chance.range(1, 4);
        ASSERT_EQ(buyThenKill(path, purchases, lastReported, status), purchases);
        ASSERT_TRUE(WIFSIGNALED(status)) << "buyer stopped early, status " << status;

        auto store = SqlitePrefs::open(path, log);
        ASSERT_TRUE(store.ok());
        const int paid = startingCoins - store.value()->getInt(Data::keyCoin);
        ASSERT_EQ(paid % price, 0);
        const std::string wait = store.value()->getString(Data::keyDateTime);
        EXPECT_GE(paid / price, lastReported - 1);
        if (wait != spinTime::defaultText) {
            ASSERT_EQ(purchaseWaitingFor.count(wait), 1u) << wait;
            EXPECT_EQ(paid / price, purchaseWaitingFor[wait] - 1) << "paid while the wait still runs";
        }
    }
    EXPECT_TRUE(capture.lines.empty());
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace orchard::testing
