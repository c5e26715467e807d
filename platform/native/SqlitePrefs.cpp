#include "platform/native/SqlitePrefs.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>

namespace orchard {

namespace {

// Waits this long for another process (a second game window, a backup tool) to release the file.
constexpr int busyTimeoutMs = 2000;

// No declared type on `value`, so SQLite keeps each value's own storage class.
constexpr const char* createTableSql = "CREATE TABLE IF NOT EXISTS prefs ("
                                       "key TEXT PRIMARY KEY NOT NULL, "
                                       "value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
                                       ") WITHOUT ROWID";

// Resets a cached statement when a call is done with it, so no read stays open between calls.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

// An empty string_view may carry a null pointer, which SQLite would bind as NULL rather than "".
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

std::string quoted(std::string_view key) {
    std::string text = "'";
    text.append(key).append("'");
    return text;
}

std::string createParentFolders(const std::string& filePath) {
    std::filesystem::path parent = std::filesystem::path(filePath).parent_path();
    std::error_code error;
    if (!parent.empty() && !std::filesystem::create_directories(parent, error) && error) {
        return "could not create folder " + parent.string() + ": " + error.message();
    }
    return {};
}

std::string setUp(sqlite3* db) {
    sqlite3_busy_timeout(db, busyTimeoutMs);
    const char* setupSql[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", createTableSql};
    for (const char* sql : setupSql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
    }
    return {};
}

} // namespace

Result<std::unique_ptr<SqlitePrefs>> SqlitePrefs::open(const std::string& filePath, Log& log) {
    std::string why = createParentFolders(filePath);
    sqlite3* db = nullptr;
    Statements statements;
    if (why.empty()) {
        int opened =
            sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        why = opened != SQLITE_OK ? sqlite3_errstr(opened) : setUp(db);
    }
    if (why.empty()) {
        why = statements.prepareAll(db);
    }
    if (!why.empty()) {
        statements.finalizeAll();
        sqlite3_close(db);
        log.write("prefs: could not open " + filePath + ": " + why);
        return Result<std::unique_ptr<SqlitePrefs>>::failure(why);
    }
    return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(db, statements, filePath, log));
}

// Prepared once and kept: prefs are read and written often while the game runs.
std::string SqlitePrefs::Statements::prepareAll(sqlite3* db) {
    const std::pair<sqlite3_stmt**, const char*> toPrepare[] = {
        {&select, "SELECT value FROM prefs WHERE key = ?1"},
        {&upsert, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&listKeys, "SELECT key FROM prefs ORDER BY key"},
    };
    for (const auto& [statement, sql] : toPrepare) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db);
        }
    }
    return {};
}

void SqlitePrefs::Statements::finalizeAll() {
    for (sqlite3_stmt* statement : {select, upsert, remove, listKeys}) {
        sqlite3_finalize(statement);
    }
}

SqlitePrefs::SqlitePrefs(sqlite3* db, Statements statements, std::string filePath, Log& log)
    : db(db), statements(statements), filePath(std::move(filePath)), log(log) {}

SqlitePrefs::~SqlitePrefs() {
    statements.finalizeAll();
    sqlite3_close(db);
}

int SqlitePrefs::getInt(std::string_view key) const {
    StatementUse use(statements.select);
    if (!selectValue(key) || sqlite3_column_type(statements.select, 0) != SQLITE_INTEGER) {
        return 0;
    }
    // Only setInt writes integers, but a hand-edited file could hold one that does not fit.
    sqlite3_int64 value = sqlite3_column_int64(statements.select, 0);
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

bool SqlitePrefs::holdsInt(std::string_view key) const {
    StatementUse use(statements.select);
    return selectValue(key) && sqlite3_column_type(statements.select, 0) == SQLITE_INTEGER;
}

std::string SqlitePrefs::getString(std::string_view key) const {
    StatementUse use(statements.select);
    if (!selectValue(key) || sqlite3_column_type(statements.select, 0) != SQLITE_TEXT) {
        return {};
    }
    return columnText(statements.select, 0);
}

void SqlitePrefs::setInt(std::string_view key, int value) {
    StatementUse use(statements.upsert);
    bindText(statements.upsert, 1, key);
    sqlite3_bind_int(statements.upsert, 2, value);
    runWrite(statements.upsert, "save " + quoted(key));
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    StatementUse use(statements.upsert);
    bindText(statements.upsert, 1, key);
    bindText(statements.upsert, 2, value);
    runWrite(statements.upsert, "save " + quoted(key));
}

bool SqlitePrefs::setInts(const IntValues& ints) {
    std::string keyList;
    for (const auto& entry : ints) {
        keyList += (keyList.empty() ? "" : ", ") + quoted(std::string_view(entry.first));
    }
    const std::string action = "save " + keyList + " together";
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logFailure(action);
        return false;
    }
    if (!upsertAll(ints) || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logFailure(action);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// Inside the caller's transaction; the first failure stops it, and the caller rolls back.
bool SqlitePrefs::upsertAll(const IntValues& ints) {
    for (const auto& [key, value] : ints) {
        StatementUse use(statements.upsert);
        bindText(statements.upsert, 1, key);
        sqlite3_bind_int(statements.upsert, 2, value);
        if (sqlite3_step(statements.upsert) != SQLITE_DONE) {
            return false;
        }
    }
    return true;
}

bool SqlitePrefs::hasKey(std::string_view key) const {
    StatementUse use(statements.select);
    return selectValue(key);
}

void SqlitePrefs::deleteKey(std::string_view key) {
    StatementUse use(statements.remove);
    bindText(statements.remove, 1, key);
    runWrite(statements.remove, "delete " + quoted(key));
}

std::vector<std::string> SqlitePrefs::keys() const {
    StatementUse use(statements.listKeys);
    std::vector<std::string> names;
    int step;
    while ((step = sqlite3_step(statements.listKeys)) == SQLITE_ROW) {
        names.push_back(columnText(statements.listKeys, 0));
    }
    if (step != SQLITE_DONE) {
        logFailure("list keys");
    }
    return names;
}

// Steps the cached select to the row for key, if there is one; the caller's StatementUse keeps
// the row readable until it is done with the column.
bool SqlitePrefs::selectValue(std::string_view key) const {
    bindText(statements.select, 1, key);
    int step = sqlite3_step(statements.select);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        logFailure("read " + quoted(key));
    }
    return step == SQLITE_ROW;
}

// Each write is a single autocommit statement: on failure SQLite rolls it back, so the key keeps
// the value it had before.
void SqlitePrefs::runWrite(sqlite3_stmt* statement, const std::string& action) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        logFailure(action);
    }
}

void SqlitePrefs::logFailure(const std::string& action) const {
    log.write("prefs: could not " + action + " in " + filePath + ": " + sqlite3_errmsg(db));
}

} // namespace orchard
