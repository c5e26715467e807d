#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orchard {

// The game's saved preferences: small int and string values by key (volume, last level, language).
// A key holds one value of one type: setting either type replaces whatever the key held, and reading
// the type it does not hold reads as absent. Absent values read as 0 and "".
class PrefsStore {
public:
    using IntValues = std::vector<std::pair<std::string, int>>;
    using Value = std::variant<int, std::string>;
    using Batch = std::vector<std::pair<std::string, Value>>;

    virtual ~PrefsStore() = default;

    virtual int getInt(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // Stores every one of these values or, when the store cannot, none of them and returns false:
    // values that must agree (coins spent and items bought, a won level and the map) never end up
    // half written.
    virtual bool setValues(const Batch& values) = 0;
    bool setInts(const IntValues& ints) { return setValues(Batch(ints.begin(), ints.end())); }
    virtual bool hasKey(std::string_view key) const = 0;
    // True when the key holds an int (rather than a string or nothing).
    virtual bool holdsInt(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    // Every stored key in byte order.
    virtual std::vector<std::string> keys() const = 0;
    // Tries again, without waiting, the writes a store kept in memory because its file could not
    // take them then (another program held it). A store that saves at once has nothing to do.
    virtual void retryPendingWrites() {}
    // Waits until every change made so far is in the file or refused by it, for the moments
    // outside play that must know (a store that writes away from the game's thread). A store that
    // saves at once has nothing to wait for.
    virtual void waitForWrites() {}
    // Why progress is not being saved right now, for the player to see; empty while it is.
    virtual std::string saveProblem() const { return {}; }
};

} // namespace orchard
