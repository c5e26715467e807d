/*
 * Implements the preference store over a sorted map owned by the object, so its contents last only
 * as long as the object does.
 */
#pragma once

#include "platform/PrefsStore.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace orchard {

// Preferences held in memory only, for tests and the simulator.
class MemoryPrefs : public PrefsStore {
public:
    using Values = std::map<std::string, Value, std::less<>>;

    MemoryPrefs() = default;
    // Starts from a ready-made map, which is moved in rather than copied.
    explicit MemoryPrefs(Values initial) : values(std::move(initial)) {}

    int getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool setValues(const Batch& changes) override;
    bool hasKey(std::string_view key) const override;
    bool holdsInt(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    std::vector<std::string> keys() const override;

private:
    // The transparent std::less<> lets find take a string_view key without building a std::string
    // first.
    Values values;
};

} // namespace orchard
