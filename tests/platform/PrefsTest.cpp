/*
 * Checks that saved preferences come back exactly as written. One typed suite runs the same
 * expectations against the in-memory and the SQLite store, feeding both from a shared table of
 * awkward keys and values. The tests after it are mostly for SQLite alone: they reopen the file,
 * make writes fail with triggers from a second connection, try paths that cannot be opened, and
 * kill a writing process. Log output is captured throughout, because a failed write shows itself
 * as a log line.
 */
#include "../ChildReport.h"
#include "TempFolder.h"
#include "platform/MemoryPrefs.h"
#include "platform/native/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace orchard {
namespace {

using testing::readReport;
using testing::TempFolder;

// The alternative held by the variant decides whether the entry is written with setInt or
// setString, and which getter must return it.
struct Entry {
    std::string key;
    std::variant<int, std::string> value;
};

// Values at the edges of what the game stores, under keys that would break SQL built from text.
const std::vector<Entry>& behaviourTable() {
    // Built once and handed out by reference. The "nul" text passes its length of 3, since
    // building it from the bare literal would stop at the zero byte and leave just "a". The
    // "digits" text must stay text and not turn into the number 42.
    static const std::vector<Entry> table = {
        {"zero", 0},
        {"negative", -1},
        {"smallest", INT_MIN},
        {"largest", INT_MAX},
        {"empty", std::string()},
        {"digits", std::string("42")},
        {"unicode", std::string("🍎 pommes, épées, 果樹園")},
        {"sql", std::string("'); DROP TABLE prefs; --")},
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(5000, 'x')},
        {"", std::string("empty key")},
        {"it's", 1},
        {"a;b", 2},
        {"\"quoted\"", std::string("q")},
        {"x' OR '1'='1", 3},
        {"Zebra", 4},
        {"äpfel", 5},
        {"🍐", 6},
    };
    return table;
}

void writeTable(PrefsStore& store) {
    for (const Entry& entry : behaviourTable()) {
        // get_if gives null when the entry holds a string, which selects the other branch.
        if (const int* number = std::get_if<int>(&entry.value)) {
            store.setInt(entry.key, *number);
        } else {
            store.setString(entry.key, std::get<std::string>(entry.value));
        }
    }
}

// Also reads the value through the wrong getter, which must give the same default as an absent
// key: "" for a number, 0 for a string. The hasKey check is what tells a stored 0 or empty text
// from nothing stored.
void expectStored(const PrefsStore& store, const Entry& entry) {
    SCOPED_TRACE("key \"" + entry.key + "\"");
    EXPECT_TRUE(store.hasKey(entry.key));
    if (const int* number = std::get_if<int>(&entry.value)) {
        EXPECT_EQ(store.getInt(entry.key), *number);
        EXPECT_EQ(store.getString(entry.key), "");
        EXPECT_TRUE(store.holdsInt(entry.key));
    } else {
        EXPECT_EQ(store.getString(entry.key), std::get<std::string>(entry.value));
        EXPECT_EQ(store.getInt(entry.key), 0);
        EXPECT_FALSE(store.holdsInt(entry.key));
    }
}

void expectTableStored(const PrefsStore& store) {
    std::vector<std::string> expectedKeys;
    for (const Entry& entry : behaviourTable()) {
        expectStored(store, entry);
        expectedKeys.push_back(entry.key);
    }
    // std::string compares bytes as unsigned values, so "Zebra" sorts before "digits", and "äpfel"
    // and "🍐" come after the plain ASCII keys. The store must return its keys in this same order.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(store.keys(), expectedKeys);
}

void expectAbsent(const PrefsStore& store, std::string_view key) {
    SCOPED_TRACE("key \"" + std::string(key) + "\"");
    EXPECT_FALSE(store.hasKey(key));
    EXPECT_EQ(store.getInt(key), 0);
    EXPECT_EQ(store.getString(key), "");
}

// Takes the folder and log only to match SqliteBackend, so that the fixture can open either one
// with the same call.
struct MemoryBackend {
    static std::unique_ptr<PrefsStore> open(const std::string&, Log&) {
        return std::make_unique<MemoryPrefs>();
    }
};

struct SqliteBackend {
    static std::unique_ptr<PrefsStore> open(const std::string& folder, Log& log) {
        auto opened = SqlitePrefs::open(folder + "/prefs.sqlite3", log);
        // A failed open becomes null, which SetUp turns into a fatal failure before the test body
        // can use the store.
        return opened ? std::move(opened.value()) : nullptr;
    }
};

template <class Backend> class PrefsBehaviour : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        store = Backend::open(folder.path, log);
        ASSERT_NE(store, nullptr);
    }
    // Ordinary use must never hit a storage error, even one that only shows up in the log.
    void TearDown() override { EXPECT_EQ(capture.lines, std::vector<std::string>()); }

    // Order matters: the log is built from the capture's sink, so the capture comes first. The
    // store comes last and is therefore destroyed before the log and folder it was opened with.
    TempFolder folder;
    LogCapture capture;
    Log log{capture.sink()};
    std::unique_ptr<PrefsStore> store;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Runs each TYPED_TEST below once per backend. The test bodies reach fixture members through
// this->, because the base class depends on the backend type.
TYPED_TEST_SUITE(PrefsBehaviour, Backends);

TYPED_TEST(PrefsBehaviour, AbsentKeysReadAsZeroAndEmpty) {
    expectAbsent(*this->store, "volume");
    // Deleting a key that was never stored must do nothing, and TearDown also fails the test if it
    // logs a line.
    this->store->deleteKey("volume");
    EXPECT_TRUE(this->store->keys().empty());
}

TYPED_TEST(PrefsBehaviour, StoresEveryValueVerbatimUnderItsOwnKey) {
    writeTable(*this->store);
    expectTableStored(*this->store);
    // Each of these is close to a stored key and would match under a looser comparison: a prefix
    // of "it's", "Zebra" in another case, "zero" with a trailing space, an SQL wildcard, and the
    // start of a longer key.
    for (std::string_view nearMiss : {"it", "ZEBRA", "zero ", "%", "x"}) {
        expectAbsent(*this->store, nearMiss);
    }
}

TYPED_TEST(PrefsBehaviour, SettingTheOtherTypeReplacesTheValue) {
    PrefsStore& store = *this->store;
    store.setInt("level", 7);
    // Text made of digits replaces the 7, so getInt must then give 0: neither the old number nor
    // 42.
    store.setString("level", "42");
    EXPECT_EQ(store.getInt("level"), 0);
    EXPECT_EQ(store.getString("level"), "42");
    store.setInt("level", -3);
    EXPECT_EQ(store.getInt("level"), -3);
    EXPECT_EQ(store.getString("level"), "");
    store.setInt("level", 8);
    EXPECT_EQ(store.getInt("level"), 8);
    EXPECT_EQ(store.keys(), std::vector<std::string>{"level"});
}

TYPED_TEST(PrefsBehaviour, DeleteKeyRemovesOnlyThatKey) {
    PrefsStore& store = *this->store;
    writeTable(store);
    const std::vector<std::string> deleted = {"sql", "", "it's"};
    for (const std::string& key : deleted) {
        store.deleteKey(key);
        // The second call meets a key that is already gone and must change nothing.
        store.deleteKey(key);
    }
    std::vector<std::string> expectedKeys;
    for (const Entry& entry : behaviourTable()) {
        if (std::find(deleted.begin(), deleted.end(), entry.key) != deleted.end()) {
            expectAbsent(store, entry.key);
        } else {
            expectStored(store, entry);
            expectedKeys.push_back(entry.key);
        }
    }
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(store.keys(), expectedKeys);
    // A deleted key can be stored again like a new one.
    store.setInt("sql", 5);
    EXPECT_EQ(store.getInt("sql"), 5);
}

// A default string_view has no data pointer; it must still mean the empty key and the empty text.
TYPED_TEST(PrefsBehaviour, EmptyViewsAreEmptyStrings) {
    PrefsStore& store = *this->store;
    store.setString(std::string_view(), std::string_view());
    EXPECT_TRUE(store.hasKey(""));
    EXPECT_TRUE(store.hasKey(std::string_view()));
    EXPECT_EQ(store.getString(""), "");
    EXPECT_EQ(store.getInt(""), 0);
    EXPECT_EQ(store.keys(), std::vector<std::string>{""});
    store.deleteKey(std::string_view());
    EXPECT_TRUE(store.keys().empty());
}

TYPED_TEST(PrefsBehaviour, SetIntsStoresEveryValueAndReplacesStrings) {
    this->store->setInt("totalcoin", 20001);
    // Stored as text first, so the batch has to change the value's type as well as its content.
    this->store->setString("totalbua", "two");
    EXPECT_TRUE(this->store->setInts({{"totalcoin", 1}, {"totalbua", 2}, {"fresh", INT_MIN}}));
    EXPECT_EQ(this->store->getInt("totalcoin"), 1);
    EXPECT_EQ(this->store->getInt("totalbua"), 2);
    EXPECT_TRUE(this->store->holdsInt("totalbua"));
    EXPECT_EQ(this->store->getInt("fresh"), INT_MIN);
}

TEST(MemoryPrefsTest, StartsWithSeededValues) {
    MemoryPrefs prefs({{"volume", 3}, {"name", std::string("Ada")}});
    EXPECT_EQ(prefs.getInt("volume"), 3);
    EXPECT_EQ(prefs.getString("name"), "Ada");
    EXPECT_EQ(prefs.keys(), (std::vector<std::string>{"name", "volume"}));
}

// Unlike the typed fixture, this one opens no store and does not demand an empty log at the end,
// because its tests choose their own paths and some provoke errors.
class SqlitePrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.path.empty()); }

    std::string prefsPath() const { return folder.path + "/prefs.sqlite3"; }
    // The error text is evaluated only if the expectation fails. Null is returned in that case, so
    // a caller that goes on to use the store should assert on it first.
    std::unique_ptr<SqlitePrefs> open(const std::string& path) {
        auto opened = SqlitePrefs::open(path, log);
        EXPECT_TRUE(opened.ok()) << opened.error();
        return opened ? std::move(opened.value()) : nullptr;
    }
    // Runs SQL through a second connection, the way another process would see the file.
    std::string runOutside(const std::string& sql) {
        sqlite3* db = nullptr;
        std::string firstValue;
        if (sqlite3_open(prefsPath().c_str(), &db) == SQLITE_OK) {
            // SQLite calls this once per result row, and returning 0 lets it continue. Each row
            // overwrites the string, so the result is the first column of the last row, or empty
            // when there are no rows or the column is NULL.
            auto keepFirst = [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            };
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), keepFirst, &firstValue, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db);
        }
        // Also needed when opening failed, since sqlite3_open usually hands back a handle even
        // then; closing a null handle does nothing.
        sqlite3_close(db);
        return firstValue;
    }

    TempFolder folder;
    LogCapture capture;
    Log log{capture.sink()};
};

// The inner scope destroys the first store before the second opens, so the values must come from
// the file and not from a live object.
TEST_F(SqlitePrefsTest, ValuesAndTypesSurviveReopen) {
    {
        auto store = open(prefsPath());
        ASSERT_NE(store, nullptr);
        writeTable(*store);
    }
    auto reopened = open(prefsPath());
    ASSERT_NE(reopened, nullptr);
    expectTableStored(*reopened);
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(SqlitePrefsTest, CreatesMissingFoldersAndUsesWriteAheadLog) {
    std::string nested = folder.path + "/saves/player one/prefs.sqlite3";
    {
        auto store = open(nested);
        ASSERT_NE(store, nullptr);
        store->setInt("volume", 4);
    }
    EXPECT_EQ(open(nested)->getInt("volume"), 4);
    {
        auto store = open(prefsPath());
        ASSERT_NE(store, nullptr);
        // Write-ahead mode is recorded in the database file itself, which is why a separate
        // connection can see it.
        EXPECT_EQ(runOutside("PRAGMA journal_mode"), "wal");
    }
}

TEST_F(SqlitePrefsTest, FailedWriteKeepsThePreviousValueAndLogs) {
    auto store = open(prefsPath());
    ASSERT_NE(store, nullptr);
    store->setInt("volume", 3);
    store->setString("name", "Ada");
    // Refusing all three kinds of statement makes each later write fail. The triggers are added
    // after the first two values are stored, so there is something to preserve.
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
        runOutside(std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                   " ON prefs BEGIN SELECT RAISE(ABORT, 'disk refused'); END");
    }

    store->setInt("volume", 9);
    store->setString("volume", "loud");
    store->deleteKey("name");
    store->setInt("fresh", 1);

    EXPECT_EQ(store->getInt("volume"), 3);
    EXPECT_EQ(store->getString("volume"), "");
    EXPECT_EQ(store->getString("name"), "Ada");
    expectAbsent(*store, "fresh");
    // One line per refused call: two for "volume", one for "name" and one for "fresh".
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_TRUE(capture.contains("could not save 'volume'"));
    EXPECT_TRUE(capture.contains("could not delete 'name'"));
    EXPECT_TRUE(capture.contains("could not save 'fresh'"));
    EXPECT_TRUE(capture.contains("disk refused"));
}

// The second value is refused, so the first, already written inside the transaction, goes back too.
TEST_F(SqlitePrefsTest, RefusedSetIntsLeavesEveryValueAsItWasAndLogsOnce) {
    auto store = open(prefsPath());
    ASSERT_NE(store, nullptr);
    store->setInt("totalcoin", 20001);
    store->setInt("totalbua", 3);
    // The condition lets "totalcoin" through and stops "totalbua" alone, so the batch fails after
    // it has already changed something.
    for (const char* event : {"INSERT", "UPDATE"}) {
        runOutside(std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                   " ON prefs WHEN NEW.key = 'totalbua' BEGIN SELECT RAISE(ABORT, 'disk refused'); END");
    }

    EXPECT_FALSE(store->setInts({{"totalcoin", 1}, {"totalbua", 5}}));

    EXPECT_EQ(store->getInt("totalcoin"), 20001);
    EXPECT_EQ(store->getInt("totalbua"), 3);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(capture.contains("could not save 'totalcoin', 'totalbua' together"));
    EXPECT_TRUE(capture.contains("disk refused"));
    // Shows that the failed batch left no transaction open: a new batch must succeed, and a second
    // store on the same file must read its 7.
    EXPECT_TRUE(store->setInts({{"totalcoin", 7}}));
    EXPECT_EQ(open(prefsPath())->getInt("totalcoin"), 7);
}

TEST_F(SqlitePrefsTest, UnopenablePathsGiveAnErrorAndALogLine) {
    std::string regularFile = folder.path + "/notes.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // open is tried. At over 200 bytes, it is longer than SQLite's 100-byte file header.
    std::ofstream(regularFile) << "these are notes, not a database, and they run on for a while\n"
                               << std::string(200, '.') << "\n";
    std::filesystem::create_directory(folder.path + "/folder");
    // Four ways to fail: a regular file where the parent folder should be, the same with a folder
    // missing in between, a folder in place of the file, and a file that is not a database.
    const std::string paths[] = {regularFile + "/prefs.sqlite3", regularFile + "/deeper/prefs.sqlite3",
                                 folder.path + "/folder", regularFile};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Cleared for each path, so that the count of one line below belongs to this open alone.
        capture.lines.clear();
        auto opened = SqlitePrefs::open(path, log);
        EXPECT_FALSE(opened.ok());
        EXPECT_FALSE(opened.error().empty());
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_TRUE(capture.contains(path));
    }
}

// Repeats whole pieces until the text has at least 600 characters. For 12 the piece "orchard-12;"
// has 11 characters, so 55 copies give 605. A cut or mixed text will not equal the pattern rebuilt
// from its number.
std::string patternFor(int number) {
    std::string piece = "orchard-" + std::to_string(number) + ";";
    std::string text;
    while (text.size() < 600) {
        text += piece;
    }
    return text;
}

// The number a pattern was built from, or -1 if the text does not start like one.
int patternNumber(const std::string& text) {
    const std::string prefix = "orchard-";
    int number = -1;
    if (text.compare(0, prefix.size(), prefix) == 0) {
        // Parsing stops at the first character that is not a digit, so "orchard-12;orchard-12;"
        // gives 12. Without digits from_chars leaves the number at -1.
        std::from_chars(text.data() + prefix.size(), text.data() + text.size(), number);
    }
    return number;
}

// Runs in the forked child: reports each number only once both of its writes have committed.
[[noreturn]] void writeUntilKilled(const std::string& path, int reportFd) {
    // Any log line ends the child with its own exit code. _exit skips the exit handlers and static
    // destructors copied from the parent, which must not run twice.
    Log stopOnFailure([](std::string_view) { _exit(2); });
    auto opened = SqlitePrefs::open(path, stopOnFailure);
    if (!opened) {
        _exit(1);
    }
    for (int i = 1;; ++i) {
        (*opened)->setInt("n", i);
        (*opened)->setString("s", patternFor(i));
        // Reached after both setters return, so a reported number is a promise the parent can
        // check. A full pipe makes this call wait until the parent reads.
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            _exit(3);
        }
    }
}

TEST_F(SqlitePrefsTest, WriterKilledMidwayLeavesWholeRecentValues) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        writeUntilKilled(prefsPath(), fds[1]);
    }
    // The parent has to give up its copy of the write end. A pipe signals end of file only when
    // every write end is closed, so the draining loop below would otherwise wait forever after the
    // child dies.
    close(fds[1]);
    const int reportsBeforeKill = 100;
    int reports = 0;
    int lastReported = 0;
    int number = 0;
    // Stops early if the child ends before 100 reports; the assertion after waitpid then prints
    // the exit status that tells why.
    while (reports < reportsBeforeKill && readReport(fds[0], number)) {
        lastReported = number;
        ++reports;
    }
    kill(child, SIGKILL);
    // Commits the child reported before the kill landed still count.
    while (readReport(fds[0], number)) {
        lastReported = number;
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(reports, reportsBeforeKill) << "writer stopped early, status " << status;
    // Confirms that the child was still writing when the signal ended it and had not exited by
    // itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = open(prefsPath());
    ASSERT_NE(store, nullptr);
    int n = store->getInt("n");
    std::string s = store->getString("s");
    int sNumber = patternNumber(s);
    // Rebuilding the text from its own number detects a partly written value; a text without the
    // prefix gives -1 and cannot match either.
    EXPECT_EQ(s, patternFor(sNumber));
    // The child may have committed more than it managed to report, so the stored numbers can be
    // higher than the last report but not lower. If it reported 120 and died after storing n as
    // 121, then n is 121 and s still comes from 120.
    EXPECT_GE(n, lastReported);
    EXPECT_GE(sNumber, lastReported);
    // "s" is written right after "n", so it may lag by one write but never lead.
    EXPECT_TRUE(sNumber == n || sNumber == n - 1) << "n " << n << ", s from " << sNumber;
}

} // namespace
} // namespace orchard
