#include "meta/MapProgress.h"

#include "platform/JsonMapper.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace orchard {

Levemapmanager MapProgress::read(PrefsStore& prefs, const Log& log) {
    const std::string text = prefs.getString(key);
    if (text.empty()) {
        return {};
    }
    Result<Levemapmanager> record = fromJsonText<Levemapmanager>(text);
    if (record) {
        return std::move(*record);
    }
    prefs.setString(unreadableKey, text);
    log.write(std::string("DataMap unreadable (") + record.error() + "), kept under " + unreadableKey +
              "; map progress starts again");
    return {};
}

std::string MapProgress::toText(const Levemapmanager& record) {
    return toJsonText(record);
}

void MapProgress::write(PrefsStore& prefs, const Levemapmanager& record) {
    prefs.setString(key, toText(record));
}

void MapProgress::recordWin(Levemapmanager& record, int level, int stars) {
    if (level < 1) {
        return;
    }
    std::vector<LevelProperty>& maps = record.LevelMaps;
    const auto won = static_cast<size_t>(level - 1);
    while (maps.size() <= won) {
        maps.push_back({static_cast<int>(maps.size()), locked, 0});
    }
    maps[won].KeyLock = completed;
    if (won + 1 < maps.size()) {
        maps[won + 1].KeyLock = current;
    }
    maps[won].Star = stars;
}

void MapProgress::saveWin(PrefsStore& prefs, const Log& log, int level, int stars) {
    Levemapmanager record = read(prefs, log);
    if (prefs.getInt(levelMaxKey) < level) {
        prefs.setInt(levelMaxKey, level);
        log.write("levelmax=" + std::to_string(level));
    }
    recordWin(record, level, stars);
    write(prefs, record);
}

} // namespace orchard
