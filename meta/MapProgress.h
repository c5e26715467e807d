#pragma once

#include <string>
#include <vector>

namespace orchard {

class Log;
class PrefsStore;

// One level of the world map as the player's progress remembers it.
struct LevelProperty {
    // Position on the map: the level number minus 1.
    int Stt = 0;
    // 0 locked, 1 current (unlocked, not won since), -1 completed.
    int KeyLock = 0;
    // Stars of the latest win of the level.
    int Star = 0;

    template <class V> void visitFields(V& v) {
        v("Stt", Stt);
        v("KeyLock", KeyLock);
        v("Star", Star);
    }
};

// The map progress: one entry per level, in map order.
struct Levemapmanager {
    std::vector<LevelProperty> LevelMaps;

    template <class V> void visitFields(V& v) { v("LevelMaps", LevelMaps); }
};

// The map progress as it is kept in the preference store: compact JSON text under "DataMap".
class MapProgress {
public:
    static constexpr const char* key = "DataMap";
    static constexpr const char* levelMaxKey = "levelmax";
    static constexpr int locked = 0;
    static constexpr int current = 1;
    static constexpr int completed = -1;
    static constexpr int mostStars = 3;

    // The stored record; empty when nothing is stored. Text that no longer reads as progress, or
    // a number stored in its place, is kept aside with a log line, and the progress starts again
    // from an empty record.
    static Levemapmanager read(PrefsStore& prefs, const Log& log);
    static std::string toText(const Levemapmanager& record);
    static void write(PrefsStore& prefs, const Levemapmanager& record);

    // A new record of `levels` levels: those up to entry `carried` current, the rest locked.
    static Levemapmanager created(int levels, int carried);
    // A record made for a shorter map gains the new levels, locked, keeping every win and star it
    // holds; when the player had won every level it had, the first new one opens. True when the
    // record changed.
    static bool extendTo(Levemapmanager& record, int levels);

    // Level `level` (counted from 1) of a map of `levels` levels won with `stars`: it becomes
    // completed with those stars, replacing any earlier ones, and the level after it, if the map
    // has one, becomes current. A level that is not on the map changes nothing.
    static void recordWin(Levemapmanager& record, int level, int stars, int levels);
    // The same on the stored record; "levelmax" is raised to the level when it is higher, and the
    // chosen level ("level") moves on to the next one. A level not on the map is only logged.
    static void saveWin(PrefsStore& prefs, const Log& log, int level, int stars, int levels);
};

} // namespace orchard
