#pragma once

#include <memory>
#include <utility>

namespace orchard {

// How many routines of one sort are under way (powers, swaps). A routine holds a Guard in its frame
// for as long as it runs; the guard gives its count back when the frame goes, however the routine
// ends (finished, stopped by name, or dropped with its owner), so a count can never leak and leave
// the board unsettled or the player's input blocked. The count is shared with the guards, so a
// guard outliving the game manager is harmless.
class RunningCount {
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

    [[nodiscard]] Guard hold() const { return Guard(running); }
    bool any() const { return *running > 0; }
    int count() const { return *running; }

private:
    std::shared_ptr<int> running = std::make_shared<int>(0);
};

} // namespace orchard
