#pragma once

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Result.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace orchard {

// Preferences kept in one SQLite file. Every set and delete commits on its own, so a crash or a
// kill loses at most the write in flight and never leaves a half-written value. Ints are stored as
// INTEGER and strings as TEXT, so each value keeps its type across runs.
//
// A write never waits for the file: when another program holds it, or the file is read-only, the
// change is kept in memory (reads see it) and saved by a later write or retry once it can be.
class SqlitePrefs : public PrefsStore {
public:
    // Opens or creates the file, creating missing parent folders. A damaged file, or another
    // program's database, is moved aside and a fresh one started; a read-only one is opened for
    // reading. Failures are logged and returned.
    static Result<std::unique_ptr<SqlitePrefs>> open(const std::string& filePath, Log& log);
    ~SqlitePrefs() override;

    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    // One transaction: a kill or a failure part way leaves every key as it was.
    bool setValues(const Batch& values) override;
    bool hasKey(std::string_view key) const override;
    bool holdsInt(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    std::vector<std::string> keys() const override;
    void retryPendingWrites() override;
    std::string saveProblem() const override;
    // How many changes wait in memory for the file.
    size_t pendingWrites() const { return held.size(); }

private:
    // The newest change per key; no value marks a deleted key.
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;
    enum class Outcome { written, held, refused };

    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* listKeys = nullptr;

        std::string prepareAll(sqlite3* db);
        void finalizeAll();
    };

    SqlitePrefs(sqlite3* db, Statements statements, std::string filePath, Log& log, std::string readOnlyWhy);
    bool selectValue(std::string_view key) const;
    const std::optional<Value>* heldChange(std::string_view key) const;
    std::vector<std::string> storedKeys() const;
    bool save(const Changes& changes, const std::string& action);
    Outcome writeAll(const Changes& changes, std::string& error);
    bool writeOne(const std::string& key, const std::optional<Value>& value);
    Outcome outcomeOfLastError() const;
    std::string lastError() const;
    void noteHeld(bool firstKept);
    void logFailure(const std::string& action, const std::string& error) const;

    sqlite3* db;
    Statements statements;
    std::string filePath;
    Log& log;
    // Changes the file could not take yet, saved together once it can.
    Changes held;
    // Why saving fails at the moment; empty while it works.
    std::string problem;
    bool readOnly;
};

} // namespace orchard
