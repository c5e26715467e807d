#pragma once

#include <memory>
#include <utility>

namespace orchard {

// How many powers are under way. A power holds a Guard in its routine frame for as long as it
// runs; the guard gives its count back when the frame goes, however the routine ends (finished,
// stopped by name, or dropped with its owner), so a power can never leave the board unsettled.
// The count is shared with the guards, so a guard outliving the game manager is harmless.
class PowersRunning {
public:
    class Guard {
    public:
        explicit Guard(std::shared_ptr<int> count) : count(std::move(count)) { ++*this->count; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() { --*count; }

    private:
        std::shared_ptr<int> count;
    };

    [[nodiscard]] Guard hold() const { return Guard(count); }
    bool any() const { return *count > 0; }

private:
    std::shared_ptr<int> count = std::make_shared<int>(0);
};

} // namespace orchard
