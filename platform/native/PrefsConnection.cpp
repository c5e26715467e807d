#include "platform/native/PrefsConnection.h"

#include "platform/native/PrefsFileCheck.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace orchard {

namespace {

using Kind = PrefsFileVerdict::Kind;

// Opening and closing happen outside play, so they may wait this long for another program (a
// second game window, a backup tool) to let go of the file; writes during play never wait.
constexpr int openWaitMs = 2000;

// No declared type on `value`, so SQLite keeps each value's own storage class.
constexpr const char* createTableSql = "CREATE TABLE IF NOT EXISTS prefs ("
                                       "key TEXT PRIMARY KEY NOT NULL, "
                                       "value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
                                       ") WITHOUT ROWID";

std::string createParentFolders(const std::string& filePath) {
    std::filesystem::path parent = std::filesystem::path(filePath).parent_path();
    std::error_code error;
    if (!parent.empty() && !std::filesystem::create_directories(parent, error) && error) {
        return "could not create folder " + parent.string() + ": " + error.message();
    }
    return {};
}

// A name starting "file:" is read as a URI where the SQLite build enables them; "./" in front
// keeps a data folder that happens to be named so a plain folder.
std::string plainPath(const std::string& filePath) {
    return filePath.rfind("file:", 0) == 0 ? "./" + filePath : filePath;
}

// The write-ahead log needs its side files next to the database, so the folder must be writable
// too. Empty when both are, or when the file does not exist yet (creating it will tell).
std::string whyNotWritable(const std::string& filePath) {
    std::error_code ignored;
    if (!std::filesystem::exists(filePath, ignored)) {
        return {};
    }
    std::string folder = std::filesystem::path(filePath).parent_path().string();
    for (const std::string& path : {filePath, folder.empty() ? std::string(".") : folder}) {
        if (access(path.c_str(), W_OK) != 0) {
            return path + " cannot be written: " + std::strerror(errno);
        }
    }
    return {};
}

std::string percentEncoded(const std::string& path) {
    std::string encoded;
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

PrefsConnection openFile(const std::string& filePath, bool readOnly) {
    PrefsConnection opened;
    // Read-only, the file is opened as immutable: SQLite then needs no side files, which a
    // read-only folder could not hold.
    const std::string name =
        readOnly ? "file:" + percentEncoded(std::filesystem::absolute(filePath).string()) + "?immutable=1"
                 : plainPath(filePath);
    const int flags =
        readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int code = sqlite3_open_v2(name.c_str(), &opened.db, flags, nullptr);
    if (code != SQLITE_OK) {
        opened.why = opened.db ? sqlite3_errmsg(opened.db) : sqlite3_errstr(code);
        sqlite3_close(opened.db);
        opened.db = nullptr;
        return opened;
    }
    sqlite3_busy_timeout(opened.db, openWaitMs);
    return opened;
}

void fail(PrefsConnection& opened, const std::string& why) {
    sqlite3_close(opened.db);
    opened.db = nullptr;
    opened.why = why;
}

// Moves a file that is not ours aside and opens a fresh one in its place.
void replaceFile(PrefsConnection& opened, const std::string& filePath, const PrefsFileVerdict& verdict,
                 Log& log) {
    sqlite3_close(opened.db);
    opened.db = nullptr;
    const bool damaged = verdict.kind == Kind::damaged;
    Result<std::string> aside = movePrefsFileAside(filePath, damaged ? "damaged" : "foreign");
    if (!aside) {
        opened.why = verdict.detail + "; " + aside.error();
        return;
    }
    log.write("prefs: " + filePath + (damaged ? " is damaged (" : " is not this game's (") + verdict.detail +
              "); kept it as " + aside.value() + " and started afresh");
    opened = openFile(filePath, false);
}

std::string setUp(sqlite3* db) {
    const char* setupSql[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", createTableSql};
    for (const char* sql : setupSql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
    }
    return {};
}

} // namespace

PrefsConnection openPrefsConnection(const std::string& filePath, Log& log) {
    if (std::string why = createParentFolders(filePath); !why.empty()) {
        return {nullptr, why, {}};
    }
    const std::string readOnlyWhy = whyNotWritable(filePath);
    PrefsConnection opened = openFile(filePath, !readOnlyWhy.empty());
    opened.readOnlyWhy = readOnlyWhy;
    if (!opened.db) {
        return opened;
    }
    const PrefsFileVerdict verdict = checkPrefsFile(opened.db);
    const bool replaceable = verdict.kind == Kind::damaged || verdict.kind == Kind::foreign;
    if (verdict.kind == Kind::unknown || (replaceable && !readOnlyWhy.empty())) {
        fail(opened, verdict.detail);
    } else if (replaceable) {
        replaceFile(opened, filePath, verdict, log);
    }
    if (!opened.db) {
        return opened;
    }
    if (!readOnlyWhy.empty()) {
        log.write("prefs: " + readOnlyWhy + "; changes are kept in memory and progress will not be saved");
        return opened;
    }
    if (std::string why = setUp(opened.db); !why.empty()) {
        fail(opened, why);
        return opened;
    }
    sqlite3_busy_timeout(opened.db, 0);
    return opened;
}

} // namespace orchard
