#pragma once

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Saturating.h"

#include <string>

namespace orchard {

// Names of the most used preference keys, and the int arithmetic on them.
class Data {
public:
    static constexpr const char* keyScore = "score";
    static constexpr const char* keyGio = "totalgio";
    static constexpr const char* keyCoin = "totalcoin";
    static constexpr const char* keyBinhThuoc = "totalbinhthuoc";
    static constexpr const char* keyBinhXit = "totalbinhxit";
    static constexpr const char* keyBanTay = "totalbantay";
    static constexpr const char* keyBua = "totalbua";
    static constexpr const char* keyDateTime = "time";
    static constexpr const char* level = "level";

    static int GetData(const PrefsStore& store, const std::string& key) { return store.getInt(key); }
    // What the player owns (coins, baskets, boosters) is never spent below zero: a store holding
    // less was damaged, and the count reads as 0 with a line in the log.
    static int GetCount(const PrefsStore& store, const Log& log, const std::string& key) {
        const int stored = store.getInt(key);
        if (stored < 0) {
            log.write("The stored " + key + " " + std::to_string(stored) + " counts as 0");
            return 0;
        }
        return stored;
    }
    static void UpdateData(PrefsStore& store, const std::string& key, int amount) {
        store.setInt(key, saturatingAdd(store.getInt(key), amount));
    }
    static void RemoveData(PrefsStore& store, const std::string& key, int amount) {
        store.setInt(key, saturatingAdd(store.getInt(key), -amount));
    }
};

} // namespace orchard
