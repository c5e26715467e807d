/*
 * Puts the prefs store through trouble in its data folder: locks, rival copies of the game, cut or
 * foreign files, size limits, full and read-only disks. The usual path is to save through
 * SqlitePrefs, cause the fault, then compare three views: what the store answers, what its log
 * said, and what a separate connection or the raw bytes show in the file. Rival programs are
 * forked children that keep step with the test through pipes and report by exit status. Those
 * children leave through _exit, so they never run on into the rest of the test program.
 */
#include "../ChildReport.h"
#include "TempFolder.h"
#include "platform/Engine.h"
#include "platform/native/DataDir.h"
#include "platform/native/NativeSetup.h"
#include "platform/native/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orchard {
namespace {

using testing::TempFolder;

// A file that cannot be opened reads as empty, so a comparison with expected content fails by
// itself.
std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs SQL through a connection of its own, the way another program would see the file.
std::string runOutside(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string firstValue;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        // Called once per row and overwrites each time, so with several rows the last one's first
        // column remains. A null column becomes empty text, and returning 0 lets the query go on.
        auto keepFirst = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        };
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), keepFirst, &firstValue, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return firstValue;
}

// A missing row and an empty value both come back as "", which is how a deleted key is recognised.
// The key is pasted into the SQL, so it must hold no single quote.
std::string storedValue(const std::string& path, const std::string& key) {
    return runOutside(path, "SELECT value FROM prefs WHERE key = '" + key + "'");
}

// The files a damaged or foreign store was moved to.
std::vector<std::string> keptAside(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The dot at the end of the prefix leaves out the live store, and also SQLite's side
        // files, whose names go on with a dash.
        if (name.rfind("prefs.sqlite3.", 0) == 0) {
            names.push_back(entry.path().string());
        }
    }
    return names;
}

// Blocks until the child ends. Death by a signal is mapped above 128, so signal 9 gives 137 and
// cannot be mistaken for the small exit codes the children use.
int waitForExit(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class DataFolderFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.path.empty()); }
    std::string prefsPath() const { return folder.path + "/prefs.sqlite3"; }
    // A failed open is recorded without ending the test, and the null returned must be caught by
    // the caller's own ASSERT_NE before the store is used.
    std::unique_ptr<SqlitePrefs> open(const std::string& path) {
        auto opened = SqlitePrefs::open(path, log);
        EXPECT_TRUE(opened.ok()) << opened.error();
        return opened ? std::move(opened.value()) : nullptr;
    }

    TempFolder folder;
    // Declared before the log, which is built from its sink, and therefore destroyed after it.
    LogCapture capture;
    Log log{capture.sink()};
};

// Another program that takes the file's write lock and keeps it, with a change of its own, until
// it is told to let go.
class LockHolder {
public:
    // If a pipe cannot be made, no child is started and holding() answers false. After the fork
    // the child goes into hold(), which never returns, so the lines below it run in the parent
    // alone.
    explicit LockHolder(const std::string& path) {
        if (pipe(ready) != 0 || pipe(release) != 0) {
            return;
        }
        child = fork();
        if (child == 0) {
            hold(path);
        }
        // With the parent's copy of this end closed, a child that exits without reporting gives
        // holding() an end of file instead of leaving it blocked.
        close(ready[1]);
        close(release[0]);
    }
    // Covers a test that stops early at a failed assertion: the child is still told to finish and
    // is waited for. After an explicit letGo() there is nobody left to wait for.
    ~LockHolder() {
        if (child > 0 && !released) {
            letGo();
        }
    }
    bool holding() {
        char byte = 0;
        return child > 0 && read(ready[0], &byte, 1) == 1;
    }
    // The child's exit status: 0 once its own change committed.
    int letGo() {
        // Set before the write, so the destructor does not try a second time even when this
        // attempt fails.
        released = true;
        const char byte = 1;
        if (write(release[1], &byte, 1) != 1) {
            return -1;
        }
        return waitForExit(child);
    }

private:
    [[noreturn]] void hold(const std::string& path) {
        close(ready[0]);
        close(release[1]);
        sqlite3* db = nullptr;
        // BEGIN EXCLUSIVE takes the write lock at once instead of at the first change. The insert
        // stays uncommitted until the parent's byte arrives.
        const bool locked = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                            sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('theirs', 'kept')",
                                         nullptr, nullptr, nullptr) == SQLITE_OK;
        char byte = 1;
        // The ready byte is sent only once the lock is held, so holding() returning true means the
        // lock is in place. If the parent closes its end without writing, the read returns 0 and
        // the child leaves with its change uncommitted.
        if (!locked || write(ready[1], &byte, 1) != 1 || read(release[0], &byte, 1) != 1) {
            _exit(1);
        }
        _exit(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 2);
    }

    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
    pid_t child = -1;
    bool released = false;
};

// The store's connection waits for no lock: were it to wait, the retry below could not report
// the changes still held while the other program keeps the file.
TEST_F(DataFolderFaults, WritesMeetingALockAreKeptInMemoryAndSavedOnceItGoes) {
    auto store = open(prefsPath());
    ASSERT_NE(store, nullptr);
    // These two reach the file before the lock is taken, giving the later checks an old value to
    // find and a stored key to delete.
    store->setInt("level", 3);
    store->setString("gone", "soon");
    LockHolder other(prefsPath());
    ASSERT_TRUE(other.holding());

    store->setInt("level", 1);
    EXPECT_TRUE(store->setInts({{"totalcoin", 5}, {"totalbua", 2}}));
    store->deleteKey("gone");
    store->retryPendingWrites();

    // Counted by key: level, totalcoin, totalbua and the deletion of gone make four. A deletion
    // has to be remembered like a change, or the key would come back from the file.
    EXPECT_EQ(store->pendingWrites(), 4u);
    EXPECT_EQ(store->getInt("level"), 1);
    EXPECT_EQ(store->getInt("totalbua"), 2);
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"level", "totalbua", "totalcoin"}));
    EXPECT_EQ(store->saveProblem(), "the file is in use by another program");
    ASSERT_EQ(capture.lines.size(), 1u) << "one line for the whole time the file is busy";
    EXPECT_TRUE(capture.contains("in use by another program"));
    // The outside reader gets in although an exclusive transaction is open, which SQLite allows in
    // WAL mode. It sees the last committed value, not the 1 held in memory.
    EXPECT_EQ(storedValue(prefsPath(), "level"), "3");

    ASSERT_EQ(other.letGo(), 0);
    store->retryPendingWrites();

    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_EQ(store->saveProblem(), "");
    EXPECT_TRUE(capture.contains("saved the changes kept in memory"));
    EXPECT_EQ(storedValue(prefsPath(), "level"), "1");
    EXPECT_EQ(storedValue(prefsPath(), "totalcoin"), "5");
    EXPECT_EQ(storedValue(prefsPath(), "totalbua"), "2");
    EXPECT_EQ(storedValue(prefsPath(), "gone"), "");
    // The other program's row survives, so the retry must apply the held changes to the file as it
    // is now rather than write back an older picture of the whole store.
    EXPECT_EQ(storedValue(prefsPath(), "theirs"), "kept");
}

constexpr int writesPerGame = 400;

// Runs in a forked child as one copy of the game: many saves of its own keys, each pair together.
[[noreturn]] void playCopy(const std::string& path, const std::string& name, int startFd) {
    // Waits for the parent's byte so that both copies are already running when the saving starts
    // and their writes really collide.
    char go = 0;
    if (read(startFd, &go, 1) != 1) {
        _exit(1);
    }
    {
        // Only a refused or lost write fails the child; the file being busy is expected.
        Log failOnLoss([](std::string_view line) {
            if (line.find("could not") != std::string_view::npos ||
                line.find("not saved") != std::string_view::npos) {
                _exit(2);
            }
        });
        auto opened = SqlitePrefs::open(path, failOnLoss);
        if (!opened) {
            _exit(3);
        }
        for (int i = 1; i <= writesPerGame; ++i) {
            (*opened)->setInt(name, i);
            (*opened)->setInts({{name + "-coins", i}, {name + "-items", i}});
        }
    }
    // _exit runs no destructors, so the block above is what closes the store. Closing it there
    // lets a complaint about unsaved changes reach failOnLoss and end the child with 2 instead of
    // 0.
    _exit(0);
}

TEST_F(DataFolderFaults, TwoCopiesOfTheGameSavingAtOnceKeepTheFileWholeWithEveryLastValue) {
    // Creates the file in advance and drops the store at once, so neither child inherits an open
    // connection from the parent.
    ASSERT_NE(open(prefsPath()), nullptr);
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    const std::vector<std::string> names = {"first", "second"};
    std::vector<pid_t> copies;
    for (const std::string& name : names) {
        pid_t child = fork();
        if (child == 0) {
            // Without this the child would itself hold the writing end open, and its read could
            // not see an end of file if the parent went away.
            close(start[1]);
            playCopy(prefsPath(), name, start[0]);
        }
        copies.push_back(child);
    }
    close(start[0]);
    // One byte for each child, as each reads exactly one. Adding a name to the list needs another
    // byte here, or a copy would find the pipe empty and exit with 1.
    ASSERT_EQ(write(start[1], "gg", 2), 2);
    close(start[1]);
    for (pid_t child : copies) {
        EXPECT_EQ(waitForExit(child), 0);
    }

    // A sound file gives the single row "ok". The loop below then expects 400 under all six keys,
    // three for each copy.
    EXPECT_EQ(runOutside(prefsPath(), "PRAGMA quick_check"), "ok");
    auto store = open(prefsPath());
    ASSERT_NE(store, nullptr);
    for (const std::string& name : names) {
        for (const std::string& key : {name, name + "-coins", name + "-items"}) {
            EXPECT_EQ(store->getInt(key), writesPerGame) << key;
        }
    }
}

// One byte each way between the test and a child playing a second copy of the game.
struct Handshake {
    int toChild[2];
    int toTest[2];
    // Must be called before the fork, so that parent and child share the same two pipes.
    bool ready() { return pipe(toChild) == 0 && pipe(toTest) == 0; }
    bool tellChild() { return write(toChild[1], "g", 1) == 1; }
    bool hearChild() { return readOne(toTest[0]); }
    bool tellTest() { return write(toTest[1], "g", 1) == 1; }
    bool hearTest() { return readOne(toChild[0]); }
    // Blocks until the other side writes. False means an end of file or an error, not that the
    // byte is still to come.
    static bool readOne(int fd) {
        char byte = 0;
        return read(fd, &byte, 1) == 1;
    }
};

// A second copy opens while the first plays, and the first quits while the second plays on: what
// the second saves after that is in the file at once, for anyone who opens it. (The child is
// forked before the first copy opens: a child must not inherit an open connection.)
TEST_F(DataFolderFaults, ACopyQuittingWhileAnotherPlaysLeavesTheOthersLaterSavesInTheFile) {
    // The turns go as follows: the first copy saves, the second opens, the first closes, the
    // second saves, the test reads the file, and then the second exits. Each tell is paired with a
    // hear on the other side, so changing the order on one side alone leaves both waiting.
    Handshake talk;
    ASSERT_TRUE(talk.ready());
    const pid_t second = fork();
    if (second == 0) {
        Log quiet([](std::string_view) {});
        if (!talk.hearTest()) {
            _exit(1);
        }
        auto store = SqlitePrefs::open(prefsPath(), quiet);
        if (!store || !talk.tellTest() || !talk.hearTest()) {
            _exit(1);
        }
        store.value()->setInt("second", 2);
        // Taken right after the save, before the child reports back, so it tells whether the
        // change went straight to the file or was held in memory.
        const bool saved = store.value()->pendingWrites() == 0;
        _exit(talk.tellTest() && talk.hearTest() && saved ? 0 : 2);
    }
    auto first = open(prefsPath());
    ASSERT_NE(first, nullptr);
    first->setInt("first", 1);
    ASSERT_TRUE(talk.tellChild() && talk.hearChild());
    first.reset();
    ASSERT_TRUE(talk.tellChild() && talk.hearChild());

    // The child is still waiting with its store open, so the value found here was written by the
    // save itself and not by closing the store.
    EXPECT_EQ(storedValue(prefsPath(), "second"), "2");
    ASSERT_TRUE(talk.tellChild());
    EXPECT_EQ(waitForExit(second), 0);
    EXPECT_EQ(storedValue(prefsPath(), "first"), "1");
}

// A store written with enough values to span many pages.
std::string fullStore(const std::string& path, Log& log) {
    auto store = SqlitePrefs::open(path, log);
    // 200 values of 500 bytes make about 100,000 bytes, enough for a cut to fall in the middle of
    // real data. The store closes on return, so the file is cut while no connection is open. An
    // empty result means success.
    for (int i = 0; store && i < 200; ++i) {
        store.value()->setString("key" + std::to_string(i),
                                 std::string(500, static_cast<char>('a' + i % 26)));
    }
    return store.ok() ? std::string() : store.error();
}

struct CutCase {
    const char* name;
    // Bytes kept of the file; negative counts from its end.
    long long keep;
    // False for the empty file, which SQLite takes as a new database, so nothing is moved aside
    // and nothing is logged.
    bool damaged;
};

TEST_F(DataFolderFaults, AStoreCutShortIsKeptAsideWithADatedNameAndAFreshOneStarted) {
    const CutCase cases[] = {
        {"half of it", -1, true},        {"the first page", 4096, true}, {"its last byte gone", -2, true},
        {"inside the header", 60, true}, {"nothing left", 0, false},
    };
    for (const CutCase& cut : cases) {
        SCOPED_TRACE(cut.name);
        // A folder for each case, so keptAside finds only the file this case moved.
        TempFolder place;
        const std::string path = place.path + "/prefs.sqlite3";
        ASSERT_EQ(fullStore(path, log), "");
        const auto size = static_cast<long long>(std::filesystem::file_size(path));
        // -1 and -2 are markers: the first keeps half of the file, the second everything but the
        // last byte. For a file of 102400 bytes they give 51200 and 102399. Other values are the
        // number of bytes to keep.
        const long long kept = cut.keep == -1 ? size / 2 : cut.keep == -2 ? size - 1 : cut.keep;
        std::filesystem::resize_file(path, static_cast<uintmax_t>(kept));
        const std::string cutBytes = fileBytes(path);
        // Drops what writing the full store may have logged, so the count of one line below
        // belongs to the opening alone.
        capture.lines.clear();

        auto store = open(path);
        ASSERT_NE(store, nullptr);

        EXPECT_TRUE(store->keys().empty());
        const std::vector<std::string> aside = keptAside(place.path);
        if (cut.damaged) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(std::regex_match(aside[0], std::regex(".*/prefs\\.sqlite3\\.damaged-\\d{8}-\\d{6}")))
                << aside[0];
            EXPECT_EQ(fileBytes(aside[0]), cutBytes);
            ASSERT_EQ(capture.lines.size(), 1u);
            EXPECT_TRUE(capture.contains("is damaged"));
            EXPECT_TRUE(capture.contains("started afresh"));
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(capture.lines.empty());
        }
        store->setInt("level", 2);
        // Closed before the next open, so the 2 has to come from the file and not from this
        // store's memory.
        store.reset();
        EXPECT_EQ(open(path)->getInt("level"), 2);
        EXPECT_EQ(runOutside(path, "PRAGMA quick_check"), "ok");
    }
}

struct ForeignCase {
    const char* name;
    const char* sql;
};

// Judged by reading only: the file moved aside is byte for byte what the other program left.
TEST_F(DataFolderFaults, AnotherProgramsDatabaseIsKeptAsideUnchangedAndAFreshStoreStarted) {
    // Each row comes closer to the real layout: no prefs table, then one without a key column,
    // then one that has key and value but a different primary key. The last shows that column
    // names alone are not enough.
    const ForeignCase cases[] = {
        {"tables of its own", "CREATE TABLE notes (id INTEGER PRIMARY KEY, text); "
                              "INSERT INTO notes (text) VALUES ('buy apples')"},
        {"a prefs table of another shape", "CREATE TABLE prefs (name TEXT, value); "
                                           "INSERT INTO prefs VALUES ('level', 9)"},
        {"a prefs table keyed by row", "CREATE TABLE prefs (id INTEGER PRIMARY KEY, key TEXT, value)"},
    };
    for (const ForeignCase& foreign : cases) {
        SCOPED_TRACE(foreign.name);
        TempFolder place;
        const std::string path = place.path + "/prefs.sqlite3";
        runOutside(path, foreign.sql);
        // Taken before the store opens the file, since even a small change made while judging it
        // would show in the comparison below.
        const std::string before = fileBytes(path);
        capture.lines.clear();

        auto store = open(path);
        ASSERT_NE(store, nullptr);

        const std::vector<std::string> aside = keptAside(place.path);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(aside[0].find("prefs.sqlite3.foreign-"), std::string::npos) << aside[0];
        EXPECT_EQ(fileBytes(aside[0]), before);
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_TRUE(capture.contains("is not this game's"));
        EXPECT_TRUE(store->keys().empty());
        store->setInt("level", 2);
        EXPECT_EQ(storedValue(path, "level"), "2");
    }
}

TEST_F(DataFolderFaults, AFileThatIsNoDatabaseIsRefusedAndLeftAlone) {
    const std::string notes = "my notes, not a database\n" + std::string(2000, '.');
    // The stream is a temporary, closed and flushed at the end of this statement, so the text is
    // on disk before the store looks at it. The text lacks the header SQLite expects, and unlike a
    // cut or foreign database the file is not moved aside.
    std::ofstream(prefsPath()) << notes;

    EXPECT_FALSE(SqlitePrefs::open(prefsPath(), log).ok());

    EXPECT_EQ(fileBytes(prefsPath()), notes);
    EXPECT_TRUE(keptAside(folder.path).empty());
}

// Restores the working folder a test moved into.
struct WorkingFolder {
    // The old folder is read in the initialiser, before the body changes it. The names in the test
    // are relative, so they resolve inside the fixture's folder.
    explicit WorkingFolder(const std::string& path) : before(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingFolder() { std::filesystem::current_path(before); }
    std::filesystem::path before;
};

TEST_F(DataFolderFaults, ADataFolderNamedLikeAnSqliteUriIsAPlainFolder) {
    WorkingFolder inside(folder.path);
    // Read as URIs, these would ask for a read-only or an in-memory database. As plain paths the
    // first gives a folder called "file:saves?mode=ro" with prefs.sqlite3 in it, a folder the test
    // does not make, so opening the store has to.
    const std::string names[] = {
        prefsFilePath(resolveDataDir({"orchard", "--data-dir", "file:saves?mode=ro"})),
        prefsFilePath(resolveDataDir({"orchard", "--data-dir=file:memory?mode=memory&cache=shared"})),
        "file:prefs.sqlite3?mode=memory",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        {
            auto store = open(name);
            ASSERT_NE(store, nullptr);
            store->setInt("level", 4);
        }
        // An in-memory database would also return the 4 while it is open. A regular file under the
        // literal name rules that out.
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.path + "/" + name));
        EXPECT_EQ(open(name)->getInt("level"), 4);
    }
    EXPECT_TRUE(capture.lines.empty());
}

// Runs in a forked child under a file size limit, set up as the game sets itself up: the write
// that would pass the limit must fail and be reported, and the game must live on.
[[noreturn]] void saveBeyondTheLimit(const std::string& dataDir) {
    // Both the soft and the hard limit are 65536 bytes, while the picture saved below is 262144
    // bytes and cannot fit. The limit lasts as long as the process, which is why this runs in a
    // child.
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        _exit(10);
    }
    Engine engine;
    // Passing the limit raises SIGXFSZ, which ends a process by default. The set-up has to have
    // dealt with that signal, or the large save would kill the child before it could report.
    if (!setUpNativeEngine(engine, {"orchard", "--data-dir", dataDir}).empty()) {
        _exit(11);
    }
    LogCapture lines;
    engine.log().setSink(lines.sink());
    engine.prefs().setString("name", "Ada");
    engine.prefs().setString("picture", std::string(256 * 1024, 'p'));
    const bool reported = lines.contains("could not save 'picture'") && lines.contains("File too large");
    // The refused value must not linger in memory either: a game that still saw the picture would
    // believe it had been saved.
    const bool kept = engine.prefs().getString("name") == "Ada" && !engine.prefs().hasKey("picture");
    // Each failed check has its own code: 12 for a missing log line, 13 for wrong values in
    // memory, 14 for an empty saveProblem. 10 and 11 above mean the set-up itself failed.
    _exit(!reported ? 12 : !kept ? 13 : engine.prefs().saveProblem().empty() ? 14 : 0);
}

TEST_F(DataFolderFaults, AFileSizeLimitFailsTheWriteInsteadOfEndingTheGame) {
    pid_t child = fork();
    if (child == 0) {
        saveBeyondTheLimit(folder.path);
    }
    EXPECT_EQ(waitForExit(child), 0) << "128 + " << SIGXFSZ << " is the game ended by the limit";
    EXPECT_EQ(runOutside(prefsPath(), "PRAGMA quick_check"), "ok");
    EXPECT_EQ(storedValue(prefsPath(), "name"), "Ada");
}

// A small file system of its own, which only root may mount; the test is skipped elsewhere.
class SmallDisk : public DataFolderFaults {
protected:
    void SetUp() override {
        DataFolderFaults::SetUp();
        diskPath = folder.path + "/disk";
        std::filesystem::create_directory(diskPath);
        // The size makes the disk fill after a few saves. When the mount is refused, mounted stays
        // false and TearDown leaves the folder alone.
        if (mount("tmpfs", diskPath.c_str(), "tmpfs", 0, "size=128k") != 0) {
            GTEST_SKIP() << "cannot mount a small disk here: " << std::strerror(errno);
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) {
            // Runs before the fixture's members are destroyed, so the disk is gone by the time the
            // folder holding it is cleared. MNT_DETACH lets the unmount succeed even if a file on
            // it is still open.
            umount2(diskPath.c_str(), MNT_DETACH);
        }
    }
    bool makeReadOnly() {
        // A remount changes the flags of the existing disk and keeps its files, where a fresh
        // mount would cover them with an empty one.
        return mount("tmpfs", diskPath.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=128k") == 0;
    }
    std::string diskPrefs() const { return diskPath + "/prefs.sqlite3"; }

    std::string diskPath;
    bool mounted = false;
};

TEST_F(SmallDisk, AFullDiskFailsTheWriteWithAReasonAndKeepsWhatWasSaved) {
    auto store = open(diskPrefs());
    ASSERT_NE(store, nullptr);
    store->setString("name", "Ada");
    int saved = 0;
    // The bound of 100 ends the loop should the disk never fill. Otherwise it stops at the first
    // save that leaves a problem behind.
    while (saved < 100 && store->saveProblem().empty()) {
        store->setString("picture" + std::to_string(saved), std::string(16 * 1024, 'p'));
        // Counts successes only, so after the loop it is the number of the picture that failed: if
        // 0 to 3 fit and the next does not, saved is 4 and the log must name picture4.
        saved += store->saveProblem().empty() ? 1 : 0;
    }

    ASSERT_LT(saved, 100) << "the disk never filled";
    EXPECT_NE(store->saveProblem().find("full"), std::string::npos) << store->saveProblem();
    EXPECT_TRUE(capture.contains("could not save 'picture" + std::to_string(saved) + "'"));
    EXPECT_FALSE(store->hasKey("picture" + std::to_string(saved)));
    EXPECT_EQ(store->getString("name"), "Ada");
    // A full disk is a refusal, not a wait: the change is dropped and reported, while one that
    // meets a lock stays pending.
    EXPECT_EQ(store->pendingWrites(), 0u);
    store.reset();
    EXPECT_EQ(runOutside(diskPrefs(), "PRAGMA quick_check"), "ok");
}

TEST_F(SmallDisk, AReadOnlyFolderShowsSavedProgressAndKeepsChangesForThisRunOnly) {
    {
        // The block closes the store before the disk turns read-only, so the bytes taken
        // afterwards are the finished file.
        auto store = open(diskPrefs());
        ASSERT_NE(store, nullptr);
        store->setInt("level", 3);
        store->setString("name", "Ada");
    }
    const std::string saved = fileBytes(diskPrefs());
    ASSERT_TRUE(makeReadOnly());
    capture.lines.clear();

    auto store = open(diskPrefs());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("level"), 3);
    EXPECT_NE(store->saveProblem().find("Read-only file system"), std::string::npos) << store->saveProblem();
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(capture.contains("progress will not be saved"));

    // The new value is visible for this run, yet neither the change nor the retry adds to the
    // single warning given at opening.
    store->setInt("level", 1);
    store->retryPendingWrites();
    EXPECT_EQ(store->getInt("level"), 1);
    EXPECT_EQ(store->getString("name"), "Ada");
    EXPECT_EQ(capture.lines.size(), 1u);
    // Closing is when the changes held in memory are lost, so the second message is expected here
    // and not earlier.
    store.reset();
    EXPECT_TRUE(capture.contains("were not saved"));
    EXPECT_EQ(fileBytes(diskPrefs()), saved);
}

} // namespace
} // namespace orchard
