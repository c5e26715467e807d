/*
 * Checks that a game still plays when its preferences cannot be saved, and that the session says
 * why. One store is made to refuse writes by triggers put into its SQLite file, another cannot be
 * opened at all, and a healthy one must report nothing. Levels are told apart by their score
 * target, read from a running session. Tests declare the folder before the session, so the session
 * is destroyed first.
 */
#include "app/GameSession.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "level/WinningConditions.h"
#include "platform/native/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace orchard;

namespace {

struct DataFolder {
    DataFolder() {
        // A local array, because mkdtemp writes the chosen name into it.
        char pattern[] = "/tmp/orchard-save-problem-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

std::unique_ptr<GameSession> launch(const std::string& dataDir, int level) {
    AppOptions options;
    options.level = level;
    options.seed = 5;
    options.args = {"orchard", "--data-dir", dataDir};
    auto session = std::make_unique<GameSession>(options, false);
    for (int frame = 0; frame < 5; ++frame) {
        session->step();
    }
    return session;
}

// The level's first star score, which tells the levels apart.
int targetOf(Engine& game) {
    const WinningConditions* goal = WinningConditions::of(game);
    // -1 stands for a scene without winning conditions.
    return goal ? goal->scoreToReach : -1;
}

int targetOfLevel(int level) {
    DataFolder fresh;
    // The temporary session lives until the target has been read, and is gone before `fresh`
    // deletes its folder.
    return targetOf(launch(fresh.path, level)->engine());
}

// The player's file, at level 3 with coins saved, from which every write is refused from now on.
void refusingStore(const std::string& dataDir) {
    Log quiet;
    const std::string path = dataDir + "/prefs.sqlite3";
    {
        // The values are saved in a block of their own, before the triggers exist, since
        // afterwards these writes would be refused too.
        auto store = SqlitePrefs::open(path, quiet);
        // ASSERT macros need a function that returns void, so this helper reports failure through
        // them and not by a result.
        ASSERT_TRUE(store.ok());
        store.value()->setInt("level", 3);
        store.value()->setInt("totalcoin", 777);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Triggers are stored in the database file, so they also bind the connection the game opens
    // later. RAISE(ABORT) fails the statement with the text 'disk refused', while reading goes on
    // working.
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
        const std::string sql = std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                                " ON prefs BEGIN SELECT RAISE(ABORT, 'disk refused'); END";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
}

TEST(SaveProblem, TheRequestedLevelPlaysWhenTheStoreRefusesToSaveIt) {
    // If both levels had the same target, the check below could not tell the requested level from
    // the saved one.
    ASSERT_NE(targetOfLevel(1), targetOfLevel(3)) << "the two levels must be told apart";
    DataFolder folder;
    refusingStore(folder.path);

    auto session = launch(folder.path, 1);

    Engine& game = session->engine();
    ASSERT_FALSE(BrixUtils::gm(game)->levelRefused);
    EXPECT_EQ(targetOf(game), targetOfLevel(1));
    // The file still holds 3, so this 1 is the session's own value.
    EXPECT_EQ(game.prefs().getInt("level"), 1);
    EXPECT_EQ(game.prefs().getInt("totalcoin"), 777) << "what could be read is still shown";
    // SQLite's own message must come through in the reported problem.
    EXPECT_NE(session->saveProblem().find("disk refused"), std::string::npos) << session->saveProblem();
}

TEST(SaveProblem, NoSaveProblemWhileTheStoreSaves) {
    DataFolder folder;
    EXPECT_EQ(launch(folder.path, 1)->saveProblem(), "");
}

TEST(SaveProblem, AStoreThatCannotOpenIsNamedAsTheReason) {
    DataFolder folder;
    // A plain file stands where the data folder should be, so no store can be created beneath it.
    const std::string notAFolder = folder.path + "/file";
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // launch.
    std::ofstream(notAFolder) << "in the way";
    EXPECT_FALSE(launch(notAFolder, 1)->saveProblem().empty());
}

} // namespace
