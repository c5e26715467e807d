#include "sim/ReplayShelf.h"

#include "platform/JsonMapper.h"
#include "platform/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace orchard {

namespace fs = std::filesystem;

namespace {

// A file being written has this ending until it is whole.
constexpr const char* partEnding = ".part";

} // namespace

ReplayShelf::ReplayShelf(std::string folder, Log& log, size_t kept)
    : folder(std::move(folder)), log(log), kept(kept) {}

ReplayShelf::~ReplayShelf() {
    queue.drain();
    report();
}

void ReplayShelf::put(Replay replay, const std::string& stem) {
    queue.push([this, replay = std::move(replay), stem] { write(replay, stem); });
}

void ReplayShelf::report() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(guard);
        lines.swap(problems);
        if (!newest.empty()) {
            written = std::move(newest);
            newest.clear();
        }
    }
    for (const std::string& line : lines) {
        log.write(line);
    }
}

const std::string& ReplayShelf::lastWritten() {
    queue.drain();
    report();
    return written;
}

// Written beside its final name and renamed once whole, so a game killed part way leaves no
// half recording under that name; a folder that takes nothing costs one log line.
void ReplayShelf::write(const Replay& replay, const std::string& stem) {
    std::error_code error;
    fs::create_directories(folder, error);
    fs::path path = fs::path(folder) / (stem + ".json");
    if (fs::exists(path, error)) {
        path = fs::path(folder) / (stem + "-" + std::to_string(replay.startFrame) + ".json");
    }
    const fs::path part = path.string() + partEnding;
    std::ofstream file(part, std::ios::binary);
    file << detail::dumpJson(replayJson(replay)) << '\n';
    file.close();
    bool whole = static_cast<bool>(file);
    if (whole) {
        fs::rename(part, path, error);
        whole = !error;
    }
    if (!whole) {
        fs::remove(part, error);
        std::lock_guard<std::mutex> lock(guard);
        problems.push_back("replay: could not write " + path.string());
        return;
    }
    keepNewest();
    std::lock_guard<std::mutex> lock(guard);
    newest = path.string();
}

// The names start with the time, so the oldest sort first. Parts left by a game killed while
// writing go too.
void ReplayShelf::keepNewest() const {
    std::error_code error;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        } else if (entry.path().extension() == partEnding) {
            fs::remove(entry.path(), error);
        }
    }
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + kept < files.size(); ++i) {
        fs::remove(files[i], error);
    }
}

} // namespace orchard
