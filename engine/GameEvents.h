#pragma once

#include <functional>
#include <string>

namespace orchard {

// What happened on the board, for whoever watches: the simulator's report, tests, replays.
// The game never reads these back.
struct GameEvent {
    std::string type{};
    int x = -1;
    int y = -1;
    int toX = -1;
    int toY = -1;
    std::string kind{};
    long long amount = 0;
    int combo = 0;
    int durability = 0;
    int slot = -1;
    // The result of a finished level.
    bool won = false;
    // Why the level ended: "goal", "moves", "time", "baskets" or "fruitBomb".
    std::string reason{};
};

class GameEvents {
public:
    using Listener = std::function<void(const GameEvent&)>;
    static void setListener(Listener listener) { current() = std::move(listener); }
    static void emit(const GameEvent& event) {
        if (current()) {
            current()(event);
        }
    }

private:
    static Listener& current() {
        static Listener listener;
        return listener;
    }
};

} // namespace orchard
