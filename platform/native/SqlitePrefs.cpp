#include "platform/native/SqlitePrefs.h"

#include "platform/native/PrefsConnection.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <set>

namespace orchard {

namespace {

// Closing happens outside play, so the last kept changes may wait this long for the file.
constexpr int closeWaitMs = 2000;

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

} // namespace

Result<std::unique_ptr<SqlitePrefs>> SqlitePrefs::open(const std::string& filePath, Log& log) {
    PrefsConnection connection = openPrefsConnection(filePath, log);
    Statements statements;
    std::string why = connection.why;
    if (connection.db) {
        why = statements.prepareAll(connection.db);
    }
    if (!why.empty()) {
        statements.finalizeAll();
        sqlite3_close(connection.db);
        log.write("prefs: could not open " + filePath + ": " + why);
        return Result<std::unique_ptr<SqlitePrefs>>::failure(why);
    }
    return std::unique_ptr<SqlitePrefs>(
        new SqlitePrefs(connection.db, statements, filePath, log, connection.readOnlyWhy));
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

SqlitePrefs::SqlitePrefs(sqlite3* db, Statements statements, std::string filePath, Log& log,
                         std::string readOnlyWhy)
    : db(db), statements(statements), filePath(std::move(filePath)), log(log),
      problem(std::move(readOnlyWhy)), readOnly(!problem.empty()) {}

SqlitePrefs::~SqlitePrefs() {
    if (!held.empty() && !readOnly) {
        sqlite3_busy_timeout(db, closeWaitMs);
        retryPendingWrites();
    }
    if (!held.empty()) {
        log.write("prefs: " + std::to_string(held.size()) + " changes kept in memory were not saved to " +
                  filePath + ": " + problem);
    }
    statements.finalizeAll();
    sqlite3_close(db);
}

const std::optional<SqlitePrefs::Value>* SqlitePrefs::heldChange(std::string_view key) const {
    auto found = held.find(key);
    return found == held.end() ? nullptr : &found->second;
}

int SqlitePrefs::getInt(std::string_view key) const {
    if (const std::optional<Value>* change = heldChange(key)) {
        const int* value = *change ? std::get_if<int>(&**change) : nullptr;
        return value ? *value : 0;
    }
    StatementUse use(statements.select);
    if (!selectValue(key) || sqlite3_column_type(statements.select, 0) != SQLITE_INTEGER) {
        return 0;
    }
    // Only setInt writes integers, but a hand-edited file could hold one that does not fit.
    sqlite3_int64 value = sqlite3_column_int64(statements.select, 0);
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

bool SqlitePrefs::holdsInt(std::string_view key) const {
    if (const std::optional<Value>* change = heldChange(key)) {
        return *change && std::holds_alternative<int>(**change);
    }
    StatementUse use(statements.select);
    return selectValue(key) && sqlite3_column_type(statements.select, 0) == SQLITE_INTEGER;
}

std::string SqlitePrefs::getString(std::string_view key) const {
    if (const std::optional<Value>* change = heldChange(key)) {
        const std::string* value = *change ? std::get_if<std::string>(&**change) : nullptr;
        return value ? *value : std::string();
    }
    StatementUse use(statements.select);
    if (!selectValue(key) || sqlite3_column_type(statements.select, 0) != SQLITE_TEXT) {
        return {};
    }
    return columnText(statements.select, 0);
}

bool SqlitePrefs::hasKey(std::string_view key) const {
    if (const std::optional<Value>* change = heldChange(key)) {
        return change->has_value();
    }
    StatementUse use(statements.select);
    return selectValue(key);
}

void SqlitePrefs::setInt(std::string_view key, int value) {
    save({{std::string(key), Value(value)}}, "save " + quoted(key));
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
    save({{std::string(key), Value(std::string(value))}}, "save " + quoted(key));
}

bool SqlitePrefs::setValues(const Batch& values) {
    Changes changes;
    std::string keyList;
    for (const auto& [key, value] : values) {
        changes.insert_or_assign(key, value);
        keyList += (keyList.empty() ? "" : ", ") + quoted(key);
    }
    return save(changes, "save " + keyList + " together");
}

void SqlitePrefs::deleteKey(std::string_view key) {
    save({{std::string(key), std::nullopt}}, "delete " + quoted(key));
}

std::vector<std::string> SqlitePrefs::keys() const {
    std::vector<std::string> stored = storedKeys();
    if (held.empty()) {
        return stored;
    }
    std::set<std::string> names(stored.begin(), stored.end());
    for (const auto& [key, change] : held) {
        if (change) {
            names.insert(key);
        } else {
            names.erase(key);
        }
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> SqlitePrefs::storedKeys() const {
    StatementUse use(statements.listKeys);
    std::vector<std::string> names;
    int step;
    while ((step = sqlite3_step(statements.listKeys)) == SQLITE_ROW) {
        names.push_back(columnText(statements.listKeys, 0));
    }
    if (step != SQLITE_DONE) {
        logFailure("list keys", lastError());
    }
    return names;
}

void SqlitePrefs::retryPendingWrites() {
    if (!held.empty()) {
        save({}, "save the changes kept in memory");
    }
}

std::string SqlitePrefs::saveProblem() const {
    return problem;
}

// Steps the cached select to the row for key, if there is one; the caller's StatementUse keeps
// the row readable until it is done with the column.
bool SqlitePrefs::selectValue(std::string_view key) const {
    bindText(statements.select, 1, key);
    int step = sqlite3_step(statements.select);
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        logFailure("read " + quoted(key), lastError());
    }
    return step == SQLITE_ROW;
}

// The new changes go out together with any kept from before, in one transaction, so values kept
// while the file was busy keep their order and their all-or-none grouping. A refused write keeps
// the file as it was, and what was kept in memory goes with it: the file will not take it.
bool SqlitePrefs::save(const Changes& changes, const std::string& action) {
    Changes all = held;
    for (const auto& [key, change] : changes) {
        all.insert_or_assign(key, change);
    }
    std::string error;
    switch (writeAll(all, error)) {
    case Outcome::written:
        if (!held.empty()) {
            log.write("prefs: saved the changes kept in memory to " + filePath);
        }
        held.clear();
        problem.clear();
        return true;
    case Outcome::held:
        noteHeld(held.empty());
        held = std::move(all);
        return true;
    case Outcome::refused:
        break;
    }
    held.clear();
    problem = error;
    logFailure(action, error);
    return false;
}

// Inside one transaction; the first failure stops it and rolls every change back.
SqlitePrefs::Outcome SqlitePrefs::writeAll(const Changes& changes, std::string& error) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = lastError();
        return outcomeOfLastError();
    }
    bool done = true;
    for (auto change = changes.begin(); done && change != changes.end(); ++change) {
        done = writeOne(change->first, change->second);
    }
    if (done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return Outcome::written;
    }
    error = lastError();
    const Outcome outcome = outcomeOfLastError();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return outcome;
}

bool SqlitePrefs::writeOne(const std::string& key, const std::optional<Value>& value) {
    sqlite3_stmt* statement = value ? statements.upsert : statements.remove;
    StatementUse use(statement);
    bindText(statement, 1, key);
    if (const int* number = value ? std::get_if<int>(&*value) : nullptr) {
        sqlite3_bind_int(statement, 2, *number);
    } else if (value) {
        bindText(statement, 2, std::get<std::string>(*value));
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

// Another program holding the file, or a file that cannot be written, is no fault of the change:
// it is kept for later. Anything else is the file refusing this change.
SqlitePrefs::Outcome SqlitePrefs::outcomeOfLastError() const {
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_READONLY ? Outcome::held
                                                                                   : Outcome::refused;
}

// A failing disk shows as an I/O error; the system's reason (a full disk, a file too large)
// tells the player more. SQLite does not always record it, so errno, still fresh from the failed
// call, stands in.
std::string SqlitePrefs::lastError() const {
    const int failedCallError = errno;
    std::string text = sqlite3_errmsg(db);
    const int code = sqlite3_errcode(db) & 0xff;
    const int systemError = sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : failedCallError;
    if ((code == SQLITE_IOERR || code == SQLITE_FULL) && systemError != 0) {
        text += std::string(" (") + std::strerror(systemError) + ")";
    }
    return text;
}

// Said once as the file becomes busy; a read-only file was reported at open.
void SqlitePrefs::noteHeld(bool firstKept) {
    if (firstKept && !readOnly) {
        problem = "the file is in use by another program";
        log.write("prefs: " + filePath +
                  " is in use by another program; changes are kept in memory and saved once it is free");
    }
}

void SqlitePrefs::logFailure(const std::string& action, const std::string& error) const {
    log.write("prefs: could not " + action + " in " + filePath + ": " + error);
}

} // namespace orchard
