/*
 * Keeps typed preferences in one map, where a setter replaces whatever its key held, type
 * included. Lookups never add a key, and a missing key or one holding another type reads as zero
 * or an empty string.
 */
#include "platform/MemoryPrefs.h"

namespace orchard {

int MemoryPrefs::getInt(std::string_view key) const {
    auto found = values.find(key);
    if (found == values.end()) {
        return 0;
    }
    // get_if gives null when the key holds another type, so a mismatch reads as 0 instead of
    // throwing.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : 0;
}

std::string MemoryPrefs::getString(std::string_view key) const {
    auto found = values.find(key);
    if (found == values.end()) {
        return {};
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string();
}

void MemoryPrefs::setInt(std::string_view key, int value) {
    values.insert_or_assign(std::string(key), value);
}

void MemoryPrefs::setString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
}

// Keys outside the batch keep their values. Nothing is written to storage here, so it reports
// success every time.
bool MemoryPrefs::setValues(const Batch& changes) {
    for (const auto& [key, value] : changes) {
        values.insert_or_assign(key, value);
    }
    return true;
}

bool MemoryPrefs::hasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

bool MemoryPrefs::holdsInt(std::string_view key) const {
    auto found = values.find(key);
    return found != values.end() && std::holds_alternative<int>(found->second);
}

void MemoryPrefs::deleteKey(std::string_view key) {
    auto found = values.find(key);
    if (found != values.end()) {
        values.erase(found);
    }
}

// Names come out in the map's sorted order, not the order they were set.
std::vector<std::string> MemoryPrefs::keys() const {
    std::vector<std::string> names;
    names.reserve(values.size());
    for (const auto& entry : values) {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace orchard
