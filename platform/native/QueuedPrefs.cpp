/*
 * Answers every preference read from a map in memory, while the writer thread of a WriteQueue
 * carries each change to the SQLite store. A change goes into the map at once, gets a number and
 * is pushed as a function. After running it, the writer files a Report under a mutex, saying how
 * the touched keys now stand in the store. The public calls on the game's thread take in waiting
 * reports, which bring the map into line with the store. The map, the change numbers and the retry
 * flags have no lock, so they belong to the game's thread alone.
 */
#include "platform/native/QueuedPrefs.h"

namespace orchard {

namespace {

// No value means the store has no such key, the same mark Changes uses for a deletion.
std::optional<PrefsStore::Value> standing(const SqlitePrefs& store, const std::string& key) {
    if (!store.hasKey(key)) {
        return std::nullopt;
    }
    return store.holdsInt(key) ? PrefsStore::Value(store.getInt(key))
                               : PrefsStore::Value(store.getString(key));
}

} // namespace

Result<std::unique_ptr<QueuedPrefs>> QueuedPrefs::open(const std::string& filePath, Log& log) {
    // Made before the store is opened, because the store logs through writerLog, whose callback
    // holds this object's address. Moving the unique_ptr later leaves that address as it is.
    std::unique_ptr<QueuedPrefs> queued(new QueuedPrefs(log));
    auto opened = SqlitePrefs::open(filePath, queued->writerLog);
    queued->takeReports();
    if (!opened) {
        return Result<std::unique_ptr<QueuedPrefs>>::failure(opened.error());
    }
    queued->store = std::move(opened.value());
    // The store may be read on this thread here only because no write has been queued yet.
    queued->readAll();
    return queued;
}

QueuedPrefs::QueuedPrefs(Log& log)
    : log(log), writerLog([this](std::string_view line) {
          std::lock_guard<std::mutex> lock(guard);
          // Copied into a string, since the view need not outlive the call that logs it.
          writerLines.emplace_back(line);
          reported = true;
      }) {}

// The store's own closing (its last wait for a busy file) runs after the queue is empty.
QueuedPrefs::~QueuedPrefs() {
    // Queued writes use store, so the queue must be empty before the store goes. Reports are taken
    // last because closing can still log lines through writerLog.
    writes.drain();
    store.reset();
    takeReports();
}

void QueuedPrefs::readAll() {
    for (const std::string& key : store->keys()) {
        if (std::optional<Value> value = standing(*store, key)) {
            values.emplace(key, std::move(*value));
        }
    }
    // A file opened read-only has its reason from the start, before any report could bring it.
    problem = store->saveProblem();
    takeReports();
}

int QueuedPrefs::getInt(std::string_view key) const {
    takeReports();
    auto found = values.find(key);
    // A key holding a string gives a null pointer here, so it reads as 0, just as a missing key
    // does.
    const int* value = found == values.end() ? nullptr : std::get_if<int>(&found->second);
    return value ? *value : 0;
}

std::string QueuedPrefs::getString(std::string_view key) const {
    takeReports();
    auto found = values.find(key);
    const std::string* value = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value ? *value : std::string();
}

bool QueuedPrefs::hasKey(std::string_view key) const {
    takeReports();
    return values.find(key) != values.end();
}

bool QueuedPrefs::holdsInt(std::string_view key) const {
    takeReports();
    auto found = values.find(key);
    return found != values.end() && std::holds_alternative<int>(found->second);
}

std::vector<std::string> QueuedPrefs::keys() const {
    takeReports();
    std::vector<std::string> names;
    for (const auto& [key, value] : values) {
        names.push_back(key);
    }
    return names;
}

void QueuedPrefs::setInt(std::string_view key, int value) {
    queue({{std::string(key), Value(value)}}, false);
}

void QueuedPrefs::setString(std::string_view key, std::string_view value) {
    queue({{std::string(key), Value(std::string(value))}}, false);
}

bool QueuedPrefs::setValues(const Batch& batch) {
    Changes changes;
    // A key listed twice keeps its last value: a = 1 followed by a = 2 queues only a = 2.
    for (const auto& [key, value] : batch) {
        changes.insert_or_assign(key, value);
    }
    queue(std::move(changes), true);
    // True means queued, not saved. A refusal comes to light later, through a report and
    // saveProblem.
    return true;
}

void QueuedPrefs::deleteKey(std::string_view key) {
    queue({{std::string(key), std::nullopt}}, false);
}

// The game reads its change at once; the file has it once the writer gets to it.
void QueuedPrefs::queue(Changes changes, bool together) {
    takeReports();
    // Incremented before use, so the first change is number 1 and 0 stays free to mark the report
    // of a retry.
    const uint64_t change = ++changesQueued;
    for (const auto& [key, value] : changes) {
        if (value) {
            values.insert_or_assign(key, *value);
        } else if (auto found = values.find(key); found != values.end()) {
            values.erase(found);
        }
        newestChange.insert_or_assign(key, change);
    }
    // The function owns the changes, as it outlives this call. They are moved only after the loop
    // above has read them.
    writes.push([this, change, changes = std::move(changes), together] { write(change, changes, together); });
}

// On the writer thread, as SqlitePrefs would have written it on the game's.
void QueuedPrefs::write(uint64_t change, const Changes& changes, bool together) {
    if (together) {
        Batch batch;
        for (const auto& [key, value] : changes) {
            // Every entry has a value here: only setValues asks for together, and a batch holds no
            // deletions.
            batch.emplace_back(key, *value);
        }
        store->setValues(batch);
    } else {
        for (const auto& [key, value] : changes) {
            if (!value) {
                store->deleteKey(key);
            } else if (const int* number = std::get_if<int>(&*value)) {
                store->setInt(key, *number);
            } else {
                store->setString(key, std::get<std::string>(*value));
            }
        }
    }
    // Read back after the write, so the report tells the outcome and not the wish. If the file
    // holds 3 and refuses a 5, the report says 3, and takeReports puts 3 back in memory.
    Report report{change, {}, store->saveProblem(), store->pendingWrites() > 0};
    for (const auto& [key, value] : changes) {
        report.standing.emplace(key, standing(*store, key));
    }
    fileReport(std::move(report));
}

void QueuedPrefs::retryPendingWrites() {
    takeReports();
    // With one retry already queued, further calls add nothing, so calling this often cannot pile
    // up work behind a busy file.
    if (holding && !retryQueued) {
        queueRetry();
    }
}

void QueuedPrefs::queueRetry() {
    retryQueued = true;
    writes.push([this] {
        store->retryPendingWrites();
        fileReport({0, {}, store->saveProblem(), store->pendingWrites() > 0});
    });
}

void QueuedPrefs::fileReport(Report report) {
    std::lock_guard<std::mutex> lock(guard);
    reports.push_back(std::move(report));
    reported = true;
}

void QueuedPrefs::waitForWrites() {
    // Once drained, each earlier write has filed its report, so taking them here leaves the map
    // and the problem up to date.
    writes.drain();
    takeReports();
}

std::string QueuedPrefs::saveProblem() const {
    takeReports();
    return problem;
}

// A key changed again since stays as the game last set it; the later change has its own report.
void QueuedPrefs::takeReports() const {
    // The atomic flag spares reads the mutex while the writer has nothing new to tell.
    if (!reported) {
        return;
    }
    std::vector<Report> taken;
    std::vector<std::string> lines;
    {
        // Swapping keeps the lock short, and the writer can file more while these are handled. The
        // flag is cleared under the same lock, so a report filed afterwards raises it again and is
        // not missed.
        std::lock_guard<std::mutex> lock(guard);
        taken.swap(reports);
        lines.swap(writerLines);
        reported = false;
    }
    for (const Report& report : taken) {
        for (const auto& [key, value] : report.standing) {
            auto newest = newestChange.find(key);
            // If a key was set by change 4 and again by change 5, report 4 is skipped for it and
            // report 5 settles it.
            if (newest == newestChange.end() || newest->second != report.change) {
                continue;
            }
            newestChange.erase(newest);
            if (value) {
                values.insert_or_assign(key, *value);
            } else {
                values.erase(key);
            }
        }
        // Reports come in the order they were filed, so the last one taken decides both fields.
        problem = report.problem;
        holding = report.holding;
        if (report.change == 0) {
            retryQueued = false;
        }
    }
    for (const std::string& line : lines) {
        log.write(line);
    }
}

} // namespace orchard
