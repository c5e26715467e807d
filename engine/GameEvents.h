#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orchard {

class Engine;

// Everything the board tells its watchers about. A new type needs a name in the table of
// GameEvents.cpp, and every switch over the types in the game flags a type it does not list.
enum class GameEventType {
    move,
    swapBack,
    match,
    special,
    score,
    destroy,
    panelHit,
    hint,
    stabilize,
    noMoreMoves,
    reshuffle,
    caught,
    fruitBomb,
    levelEnd,
    gameOver,
    // A fruit was thrown off the board, for the baskets to catch.
    fruitThrown,
    // A special piece was made that earns `amount` baskets, at the cell.
    basketsWon,
    // Coins were paid for `quantity` of the item `kind` at the price `amount`; `coinsAfter` is left.
    purchase,
    // Two seconds after a purchase, when whoever shows counts reads them again.
    purchaseCredited,
    // What only the sound and effects of the level hear.
    // A swap between two cells has begun.
    swapStarted,
    // A falling piece came to rest in its cell.
    landed,
    // The chain of matches grew; `combo` is its length.
    combo,
    // A line piece fired along its row or column (`kind` "row" or "column").
    lineFired,
    // The second line of two swapped line pieces (`kind` "row" or "column").
    lineCrossed,
    // A bomb went off at the cell.
    blast,
    // A five went off at the cell.
    fiveFired,
    // A five reaches for a fruit it sweeps, from its cell to the fruit's.
    fiveFlight,
    // Two specials were swapped together (`kind` one of the pairs below; the cell is the five's
    // for a five with a bomb, and two bombs are at the cell and at `to`).
    specialsCombined,
    // A special piece got its look.
    specialDressed,
    // A five turned a fruit of its colour into a line piece.
    lineConverted,
    // A fruit left at the end of a won level became a special.
    leftoverConverted,
    // A worm left the board.
    wormCollected,
    // A panel took a strike (`kind` names its look: "lock", "rock", "ice" or "shade").
    panelStruck,
    // The result card came up (`won`).
    resultShown,
    // A basket was added to the player's stock.
    basketEarned,
    // A booster of the tray was used on a cell (`kind` its button's name) or, `accepted` false,
    // refused there and kept.
    booster,
    // The lucky spin credited the prize `kind` (its object's name), `amount` of it; `slot` is its place.
    spinPrize,
    // The player is down to the last baskets of a level in play, `amount` of them on the tray and
    // in stock together.
    basketsLow,
};

// The pairs of specials swapped together, as a specialsCombined event names them.
inline constexpr std::string_view combinedLines = "lines";
inline constexpr std::string_view combinedBombLine = "bombLine";
inline constexpr std::string_view combinedFiveLine = "fiveLine";
inline constexpr std::string_view combinedFiveBomb = "fiveBomb";
inline constexpr std::string_view combinedBombs = "bombs";

// The type's name as the scenario report writes it.
std::string_view eventName(GameEventType type);
// Whether the scenario report lists events of this type.
bool isReported(GameEventType type);

// What happened on the board, for whoever watches: the simulator's report, tests, replays, and
// the sound and effects of the level. The rules never read these back.
struct GameEvent {
    GameEventType type = GameEventType::move;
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
    // A purchase: how many of `kind` were bought for `amount` coins, and the coins left.
    int quantity = 0;
    int coinsAfter = 0;
    // Whether a booster took the cell it was used on.
    bool accepted = false;
};

// One game's event stream. Listeners are called at once, in the order they subscribed, so every
// order the rules rely on holds for them too.
class GameEvents {
public:
    using Listener = std::function<void(const GameEvent&)>;
    using SubscriptionId = int;

    static GameEvents& of(Engine& engine);

    SubscriptionId subscribe(Listener listener);
    // A listener may leave while an event is being told; it hears nothing more.
    void unsubscribe(SubscriptionId id);
    void emit(const GameEvent& event);

private:
    void dropLeavers();

    std::vector<std::pair<SubscriptionId, std::shared_ptr<const Listener>>> listeners;
    SubscriptionId lastId = 0;
    int telling = 0;
};

} // namespace orchard
