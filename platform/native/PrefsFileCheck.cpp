#include "platform/native/PrefsFileCheck.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace orchard {

namespace {

using Kind = PrefsFileVerdict::Kind;

struct Rows {
    int code = SQLITE_OK;
    std::string error;
    std::vector<std::vector<std::string>> values;
};

Rows readRows(sqlite3* db, const char* sql) {
    Rows rows;
    auto keep = [](void* out, int count, char** values, char**) {
        std::vector<std::string> row;
        for (int i = 0; i < count; ++i) {
            row.emplace_back(values[i] ? values[i] : "");
        }
        static_cast<Rows*>(out)->values.push_back(std::move(row));
        return 0;
    };
    rows.code = sqlite3_exec(db, sql, keep, &rows, nullptr);
    if (rows.code != SQLITE_OK) {
        rows.error = sqlite3_errmsg(db);
    }
    return rows;
}

// The file is read through the connection's own handle, never opened a second time: closing any
// descriptor of a file drops every lock this process holds on it, and another copy of the game
// would then take itself for the file's only user, and delete the log this copy still writes to.
sqlite3_file* databaseFile(sqlite3* db) {
    sqlite3_file* file = nullptr;
    const bool found = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK;
    return found && file && file->pMethods ? file : nullptr;
}

bool readHead(sqlite3* db, unsigned char* head, int size) {
    sqlite3_file* file = databaseFile(db);
    return file && file->pMethods->xRead(file, head, size, 0) == SQLITE_OK;
}

bool fileSize(sqlite3* db, sqlite3_int64& size) {
    sqlite3_file* file = databaseFile(db);
    return file && file->pMethods->xFileSize(file, &size) == SQLITE_OK;
}

bool startsLikeSqlite(sqlite3* db) {
    static constexpr char magic[] = "SQLite format 3";
    unsigned char head[sizeof magic] = {};
    return readHead(db, head, sizeof head) && std::memcmp(head, magic, sizeof magic) == 0;
}

// A database SQLite cannot make sense of is damaged. A file that never was a database (a path
// given by mistake) and any other failure (a lock, a read error) say nothing about our data, so
// such a file is left alone.
PrefsFileVerdict failedRead(const Rows& rows, sqlite3* db) {
    const int code = rows.code & 0xff;
    if (code == SQLITE_CORRUPT || (code == SQLITE_NOTADB && startsLikeSqlite(db))) {
        return {Kind::damaged, rows.error};
    }
    return {Kind::unknown, rows.error};
}

bool hasPrefsColumns(sqlite3* db) {
    const Rows columns = readRows(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    const std::vector<std::vector<std::string>> expected = {{"key", "1"}, {"value", "0"}};
    return columns.code == SQLITE_OK && columns.values == expected;
}

// Every database file is a whole number of pages; one that stops part way through a page was cut
// short, even where the lost bytes were ones quick_check does not read.
bool endsOnAPage(sqlite3* db) {
    unsigned char header[18] = {};
    sqlite3_int64 size = 0;
    if (!readHead(db, header, sizeof header) || !fileSize(db, size)) {
        return false;
    }
    const unsigned pageSize = header[16] == 0 && header[17] == 1 ? 65536u : header[16] * 256u + header[17];
    return pageSize != 0 && size % pageSize == 0;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    return std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local) ? text : "unknown-time";
}

// Two moves within one second get distinct names rather than one replacing the other.
std::string freeName(const std::string& base) {
    std::string name = base;
    std::error_code ignored;
    for (int copy = 2; std::filesystem::exists(name, ignored); ++copy) {
        name = base + "-" + std::to_string(copy);
    }
    return name;
}

} // namespace

PrefsFileVerdict checkPrefsFile(sqlite3* db) {
    const Rows tables = readRows(db, "SELECT count(*) FROM sqlite_schema");
    if (tables.code != SQLITE_OK) {
        return failedRead(tables, db);
    }
    if (tables.values.at(0).at(0) == "0") {
        return {Kind::fresh, {}};
    }
    const Rows check = readRows(db, "PRAGMA quick_check");
    if (check.code != SQLITE_OK) {
        return failedRead(check, db);
    }
    if (check.values.size() != 1 || check.values[0].at(0) != "ok") {
        return {Kind::damaged, check.values.empty() ? "quick check found nothing" : check.values[0].at(0)};
    }
    if (!endsOnAPage(db)) {
        return {Kind::damaged, "the file ends part way through a page"};
    }
    if (!hasPrefsColumns(db)) {
        return {Kind::foreign, "it holds no prefs table of this game"};
    }
    return {Kind::ours, {}};
}

Result<std::string> movePrefsFileAside(const std::string& filePath, const std::string& label) {
    const std::string aside = freeName(filePath + "." + label + "-" + timeStamp());
    std::error_code error;
    std::filesystem::rename(filePath, aside, error);
    if (error) {
        return Result<std::string>::failure("could not move it aside: " + error.message());
    }
    // The log and its index belong to the old file: next to a fresh one SQLite would replay them.
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(filePath + side, ignored)) {
            std::filesystem::rename(filePath + side, aside + side, ignored);
        }
    }
    return aside;
}

} // namespace orchard
