#pragma once

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Result.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace orchard {

// Preferences kept in one SQLite file. Every set and delete commits on its own, so a crash or a
// kill loses at most the write in flight and never leaves a half-written value. Ints are stored as
// INTEGER and strings as TEXT, so each value keeps its type across runs.
class SqlitePrefs : public PrefsStore {
public:
    // Opens or creates the file, creating missing parent folders. Failures are logged and returned.
    static Result<std::unique_ptr<SqlitePrefs>> open(const std::string& filePath, Log& log);
    ~SqlitePrefs() override;

    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    // One transaction: a kill or a failure part way leaves every key as it was.
    bool setInts(const IntValues& ints) override;
    bool hasKey(std::string_view key) const override;
    bool holdsInt(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    std::vector<std::string> keys() const override;

private:
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* listKeys = nullptr;

        std::string prepareAll(sqlite3* db);
        void finalizeAll();
    };

    SqlitePrefs(sqlite3* db, Statements statements, std::string filePath, Log& log);
    bool selectValue(std::string_view key) const;
    void runWrite(sqlite3_stmt* statement, const std::string& action);
    bool upsertAll(const IntValues& values);
    void logFailure(const std::string& action) const;

    sqlite3* db;
    Statements statements;
    std::string filePath;
    Log& log;
};

} // namespace orchard
