#include "meta/MapProgress.h"

#include "meta/Data.h"
#include "meta/KeptAside.h"
#include "platform/JsonMapper.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

#include <algorithm>

namespace orchard {

namespace {

constexpr const char* startsAgain = "map progress starts again";

// "levelmax" holding text reads as 0 and would be overwritten by the next win without a trace.
int storedLevelMax(PrefsStore& prefs, const Log& log) {
    if (prefs.hasKey(MapProgress::levelMaxKey) && !prefs.holdsInt(MapProgress::levelMaxKey)) {
        keepAside(prefs, log, MapProgress::levelMaxKey, "text where a number belongs", "counted as 0", 0);
    }
    return prefs.getInt(MapProgress::levelMaxKey);
}

// A win earns one to three stars; a damaged record's count is brought back into that range, so the
// map never shows more stars than it has and a later win still compares with a real count.
void boundStars(Levemapmanager& record, const Log& log) {
    for (LevelProperty& entry : record.LevelMaps) {
        const int bounded = std::clamp(entry.Star, 0, MapProgress::mostStars);
        if (bounded != entry.Star) {
            log.write("Map progress: " + std::to_string(entry.Star) + " stars at entry " +
                      std::to_string(entry.Stt) + " count as " + std::to_string(bounded));
            entry.Star = bounded;
        }
    }
}

} // namespace

Levemapmanager MapProgress::read(PrefsStore& prefs, const Log& log) {
    if (prefs.hasKey(key) && prefs.holdsInt(key)) {
        keepAside(prefs, log, key, "a number where text belongs", startsAgain, std::string());
        return {};
    }
    const std::string text = prefs.getString(key);
    if (text.empty()) {
        return {};
    }
    Result<Levemapmanager> record = fromJsonText<Levemapmanager>(text);
    if (record) {
        boundStars(*record, log);
        return std::move(*record);
    }
    keepAside(prefs, log, key, record.error(), startsAgain, std::string());
    return {};
}

std::string MapProgress::toText(const Levemapmanager& record) {
    return toJsonText(record);
}

void MapProgress::write(PrefsStore& prefs, const Levemapmanager& record) {
    prefs.setString(key, toText(record));
}

Levemapmanager MapProgress::created(int levels, int carried) {
    Levemapmanager record;
    for (int i = 0; i < levels; ++i) {
        record.LevelMaps.push_back({i, i <= carried ? current : locked, 0});
    }
    return record;
}

bool MapProgress::extendTo(Levemapmanager& record, int levels) {
    std::vector<LevelProperty>& maps = record.LevelMaps;
    if (static_cast<int>(maps.size()) >= levels) {
        return false;
    }
    const bool allWon =
        !maps.empty() && std::all_of(maps.begin(), maps.end(),
                                     [](const LevelProperty& entry) { return entry.KeyLock == completed; });
    const size_t firstNew = maps.size();
    while (static_cast<int>(maps.size()) < levels) {
        maps.push_back({static_cast<int>(maps.size()), locked, 0});
    }
    if (allWon) {
        maps[firstNew].KeyLock = current;
    }
    return true;
}

// Entries the record lacks up to the next level come in locked; a longer record keeps all it has.
void MapProgress::recordWin(Levemapmanager& record, int level, int stars, int levels) {
    if (level < 1 || level > levels) {
        return;
    }
    std::vector<LevelProperty>& maps = record.LevelMaps;
    const auto won = static_cast<size_t>(level - 1);
    const size_t needed = level < levels ? won + 2 : won + 1;
    while (maps.size() < needed) {
        maps.push_back({static_cast<int>(maps.size()), locked, 0});
    }
    maps[won].KeyLock = completed;
    maps[won].Star = stars;
    if (level < levels) {
        maps[won + 1].KeyLock = current;
    }
}

void MapProgress::saveWin(PrefsStore& prefs, const Log& log, int level, int stars, int levels) {
    if (level < 1 || level > levels) {
        log.write("Level " + std::to_string(level) + " is not on the map of " + std::to_string(levels) +
                  " levels: its win is not saved");
        return;
    }
    Levemapmanager record = read(prefs, log);
    // One write for the whole win, so a game ended part way never keeps a level max the map
    // does not show, or a map whose next level is not the chosen one.
    PrefsStore::Batch win;
    if (storedLevelMax(prefs, log) < level) {
        win.emplace_back(levelMaxKey, level);
        log.write("levelmax=" + std::to_string(level));
    }
    recordWin(record, level, stars, levels);
    win.emplace_back(key, toText(record));
    if (level < levels) {
        win.emplace_back(Data::level, level + 1);
    }
    prefs.setValues(win);
}

} // namespace orchard
