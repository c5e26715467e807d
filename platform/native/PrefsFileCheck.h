#pragma once

#include "platform/Result.h"

#include <string>

struct sqlite3;

namespace orchard {

// What a preferences file turned out to be, judged by reading it only: nothing is written to a
// file before it is known to be ours.
struct PrefsFileVerdict {
    enum class Kind {
        // No tables yet: a new file, or one that can become ours without losing anything.
        fresh,
        // The game's own prefs table, intact.
        ours,
        // Cut short or otherwise damaged.
        damaged,
        // Another program's database.
        foreign,
        // Not a database at all, or the check itself could not run (locked, unreadable): the file
        // is left as it is.
        unknown,
    };
    Kind kind = Kind::unknown;
    std::string detail;
};

PrefsFileVerdict checkPrefsFile(sqlite3* db);

// Renames the file (and its write-ahead log) to "<file>.<label>-YYYYMMDD-HHMMSS" so the player's
// data is kept, never deleted. Returns the new name or the reason it could not be moved.
Result<std::string> movePrefsFileAside(const std::string& filePath, const std::string& label);

} // namespace orchard
