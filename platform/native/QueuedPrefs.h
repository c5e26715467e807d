#pragma once

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Result.h"
#include "platform/native/SqlitePrefs.h"
#include "platform/native/WriteQueue.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

// The player's preferences as the game reads them, held in memory, while a thread of its own
// writes each change to the SQLite file: a commit waits for the disk, which can take longer than a
// frame. Changes reach the file in the order they were made, each set or batch in one transaction
// of its own, so a kill loses at most the changes still queued and never part of a batch; going
// away writes every queued change first. A change the file refuses is taken back, as SqlitePrefs
// takes it back, once the writer has met the refusal.
class QueuedPrefs : public PrefsStore {
public:
    // Opens the file as SqlitePrefs::open does and reads every value from it.
    static Result<std::unique_ptr<QueuedPrefs>> open(const std::string& filePath, Log& log);
    ~QueuedPrefs() override;

    QueuedPrefs(const QueuedPrefs&) = delete;
    QueuedPrefs& operator=(const QueuedPrefs&) = delete;

    int getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    // Queued whole: the file takes every value of it together or none.
    bool setValues(const Batch& values) override;
    bool hasKey(std::string_view key) const override;
    bool holdsInt(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    std::vector<std::string> keys() const override;
    void retryPendingWrites() override;
    void waitForWrites() override;
    std::string saveProblem() const override;

private:
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;
    // What the writer thread found after one queued change: how each key it touched now stands
    // in the file (or, while the file is busy, in the store's memory).
    struct Report {
        uint64_t change = 0;
        Changes standing;
        std::string problem;
        bool holding = false;
    };

    explicit QueuedPrefs(Log& log);
    void readAll();
    void queue(Changes changes, bool together);
    void write(uint64_t change, const Changes& changes, bool together);
    void queueRetry();
    void fileReport(Report report);
    // On the game's thread: takes in what the writer found and says what it logged.
    void takeReports() const;

    Log& log;
    mutable std::map<std::string, Value, std::less<>> values;
    // The number of the newest queued change of each key not yet reported on.
    mutable std::map<std::string, uint64_t, std::less<>> newestChange;
    uint64_t changesQueued = 0;
    mutable std::string problem;
    mutable bool holding = false;
    mutable bool retryQueued = false;

    mutable std::mutex guard;
    mutable std::vector<Report> reports;
    mutable std::vector<std::string> writerLines;
    mutable std::atomic<bool> reported{false};
    // The store's own log, filled on the writer thread and said on the game's.
    Log writerLog;
    // Only the writer thread touches it once the values are read.
    std::unique_ptr<SqlitePrefs> store;
    // Last, so it is drained first.
    WriteQueue writes;
};

} // namespace orchard
