#pragma once

#include "platform/Log.h"

#include <string>

struct sqlite3;

namespace orchard {

// A connection to the preferences file, checked before anything was written to it.
struct PrefsConnection {
    // Null when the file could not be opened; `why` says why.
    sqlite3* db = nullptr;
    std::string why;
    // Set when the file can be read but not written: the reason, for the player.
    std::string readOnlyWhy;
};

// Opens the file as a plain path (never as an SQLite URI), creating it and its folders when
// missing. A damaged file or another program's database is moved aside, with a log line, and a
// fresh file takes its place; only a file that is ours is switched to the write-ahead log and
// given the prefs table. Writes on the connection it returns fail at once rather than wait for a
// lock.
PrefsConnection openPrefsConnection(const std::string& filePath, Log& log);

} // namespace orchard
