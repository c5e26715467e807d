#include "../ChildReport.h"
#include "TempFolder.h"

#include "platform/native/QueuedPrefs.h"
#include "platform/native/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

using namespace orchard;
using namespace orchard::testing;

namespace {

struct QueuedPrefsTest : ::testing::Test {
    std::string path() const { return folder.path + "/prefs.sqlite3"; }
    std::unique_ptr<QueuedPrefs> openQueued() {
        auto opened = QueuedPrefs::open(path(), log);
        return opened ? std::move(opened.value()) : nullptr;
    }
    // The file as the next launch reads it.
    std::unique_ptr<SqlitePrefs> reopened() {
        Log quiet;
        auto opened = SqlitePrefs::open(path(), quiet);
        return opened ? std::move(opened.value()) : nullptr;
    }
    // Another program's connection, for locks and refusals the game does not make itself.
    bool runOutside(const std::string& sql) {
        sqlite3* db = nullptr;
        const bool done = sqlite3_open(path().c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return done;
    }

    TempFolder folder;
    LogCapture capture;
    Log log{capture.sink()};
};

// The game reads each change at once, and quitting with the disk still behind writes every one.
TEST_F(QueuedPrefsTest, QuittingWritesEveryQueuedChangeInOrder) {
    {
        auto prefs = openQueued();
        ASSERT_NE(prefs, nullptr);
        for (int i = 1; i <= 100; ++i) {
            prefs->setInt("level", i);
            EXPECT_TRUE(prefs->setInts({{"totalcoin", 10 * i}, {"totalbua", i}}));
            prefs->setString("name", "round " + std::to_string(i));
            EXPECT_EQ(prefs->getInt("level"), i);
            EXPECT_EQ(prefs->getInt("totalcoin"), 10 * i);
        }
        prefs->deleteKey("name");
        EXPECT_FALSE(prefs->hasKey("name"));
        EXPECT_EQ(prefs->keys(), (std::vector<std::string>{"level", "totalbua", "totalcoin"}));
    }
    auto file = reopened();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getInt("level"), 100);
    EXPECT_EQ(file->getInt("totalcoin"), 1000);
    EXPECT_EQ(file->getInt("totalbua"), 100);
    EXPECT_FALSE(file->hasKey("name"));
    EXPECT_TRUE(capture.lines.empty()) << ::testing::PrintToString(capture.lines);
}

// A change the file refuses is taken back once the writer meets the refusal, with its reason for
// the player and the store's own log line, as the store that writes at once does.
TEST_F(QueuedPrefsTest, ARefusedChangeIsTakenBackWithItsReason) {
    {
        auto file = reopened();
        ASSERT_NE(file, nullptr);
        file->setInt("totalcoin", 777);
    }
    ASSERT_TRUE(runOutside("CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, "
                           "'disk refused'); END"));
    auto prefs = openQueued();
    ASSERT_NE(prefs, nullptr);
    prefs->setInt("totalcoin", 5);
    EXPECT_EQ(prefs->getInt("totalcoin"), 5);
    prefs->waitForWrites();
    EXPECT_EQ(prefs->getInt("totalcoin"), 777);
    EXPECT_NE(prefs->saveProblem().find("disk refused"), std::string::npos) << prefs->saveProblem();
    EXPECT_TRUE(capture.contains("could not save 'totalcoin'")) << ::testing::PrintToString(capture.lines);
}

// While another program holds the file the changes wait in the writer's memory, still read as
// made; a retry once it lets go saves them.
TEST_F(QueuedPrefsTest, ChangesMeetingALockAreSavedByARetryOnceItGoes) {
    auto prefs = openQueued();
    ASSERT_NE(prefs, nullptr);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs->setInt("level", 4);
    prefs->waitForWrites();
    EXPECT_EQ(prefs->getInt("level"), 4);
    EXPECT_EQ(prefs->saveProblem(), "the file is in use by another program");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    prefs->retryPendingWrites();
    prefs->waitForWrites();
    EXPECT_EQ(prefs->saveProblem(), "");
    EXPECT_EQ(reopened()->getInt("level"), 4);
}

// A game killed with changes still queued: each batch is in the file whole or not at all, and in
// the order they were made, so the coins never run ahead of the items bought with them.
TEST_F(QueuedPrefsTest, AKillLeavesEachQueuedBatchWholeOrAbsentInOrder) {
    const std::string file = path();
    int lastReported = 0;
    int status = 0;
    const int reports = runThenKill(
        [&file](int reportFd) {
            Log stopOnFailure([](std::string_view) { _exit(2); });
            auto opened = QueuedPrefs::open(file, stopOnFailure);
            if (!opened) {
                _exit(1);
            }
            PrefsStore& prefs = *opened.value();
            for (int round = 1;; ++round) {
                prefs.setInts({{"totalcoin", round}, {"totalbua", round}});
                prefs.setInt("level", round);
                if (write(reportFd, &round, sizeof round) != static_cast<ssize_t>(sizeof round)) {
                    _exit(3);
                }
            }
        },
        2000, lastReported, status);
    ASSERT_EQ(reports, 2000) << "the child stopped with status " << status;
    auto stored = reopened();
    ASSERT_NE(stored, nullptr);
    const int coins = stored->getInt("totalcoin");
    const int level = stored->getInt("level");
    EXPECT_EQ(stored->getInt("totalbua"), coins);
    EXPECT_LE(coins, lastReported + 1);
    EXPECT_TRUE(level == coins || level == coins - 1) << "coins " << coins << ", level " << level;
}

} // namespace
