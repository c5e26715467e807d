/*
 * Delivers game events to their listeners and holds the table that gives each event type its name
 * and its place in the report. Subscribing returns an id, emitting calls the listeners in order of
 * subscription, and the id ends the subscription. Listeners may do any of this in the middle of an
 * event, so entries that leave are first emptied and then erased once the outermost emit has
 * finished. The table is indexed by the type's value, and its order and length are checked at
 * compile time.
 */
#include "engine/GameEvents.h"

#include "platform/Engine.h"

#include <algorithm>
#include <array>

namespace orchard {

namespace {

// One row of the table. A new event type needs a row at the same position as its enumerator.
struct NamedType {
    GameEventType type;
    std::string_view name;
    // Whether the scenario report lists it; what only the sound and effects hear is left out.
    bool reported = true;
};

// clang-format off
constexpr std::array eventNames = {
    NamedType{GameEventType::move, "move", true},
    NamedType{GameEventType::swapBack, "swapBack", true},
    NamedType{GameEventType::match, "match", true},
    NamedType{GameEventType::special, "special", true},
    NamedType{GameEventType::score, "score", true},
    NamedType{GameEventType::destroy, "destroy", true},
    NamedType{GameEventType::panelHit, "panelHit", true},
    NamedType{GameEventType::hint, "hint", true},
    NamedType{GameEventType::stabilize, "stabilize", true},
    NamedType{GameEventType::noMoreMoves, "noMoreMoves", true},
    NamedType{GameEventType::reshuffle, "reshuffle", true},
    NamedType{GameEventType::caught, "caught", true},
    NamedType{GameEventType::fruitBomb, "fruitBomb", true},
    NamedType{GameEventType::levelEnd, "levelEnd", true},
    NamedType{GameEventType::gameOver, "gameOver", true},
    NamedType{GameEventType::fruitThrown, "fruitThrown", false},
    NamedType{GameEventType::basketsWon, "basketsWon", false},
    NamedType{GameEventType::purchase, "purchase", true},
    NamedType{GameEventType::purchaseCredited, "purchaseCredited", false},
    NamedType{GameEventType::swapStarted, "swapStarted", false},
    NamedType{GameEventType::landed, "landed", false},
    NamedType{GameEventType::combo, "combo", false},
    NamedType{GameEventType::lineFired, "lineFired", false},
    NamedType{GameEventType::lineCrossed, "lineCrossed", false},
    NamedType{GameEventType::blast, "blast", false},
    NamedType{GameEventType::fiveFired, "fiveFired", false},
    NamedType{GameEventType::fiveFlight, "fiveFlight", false},
    NamedType{GameEventType::specialsCombined, "specialsCombined", false},
    NamedType{GameEventType::specialDressed, "specialDressed", false},
    NamedType{GameEventType::lineConverted, "lineConverted", false},
    NamedType{GameEventType::leftoverConverted, "leftoverConverted", false},
    NamedType{GameEventType::wormCollected, "wormCollected", false},
    NamedType{GameEventType::panelStruck, "panelStruck", false},
    NamedType{GameEventType::resultShown, "resultShown", false},
    NamedType{GameEventType::basketEarned, "basketEarned", false},
    NamedType{GameEventType::booster, "booster", true},
    NamedType{GameEventType::spinPrize, "spinPrize", true},
    NamedType{GameEventType::basketsLow, "basketsLow", false},
};
// clang-format on

// The table lists the types in their declared order, so a type's name is found by its value.
constexpr bool tableInOrder() {
    for (size_t i = 0; i < eventNames.size(); ++i) {
        // For example, swapping the rows of move and swapBack would put value 1 at index 0 and
        // stop the build.
        if (static_cast<size_t>(eventNames[i].type) != i) {
            return false;
        }
    }
    return true;
}
static_assert(tableInOrder(), "every event type has its name, in declared order");
// The order check alone would accept a table that ends too early. This one ties the length to
// basketsLow, the last type: its value is 37, so there must be 38 rows. A type declared after it
// has to take its place here.
static_assert(eventNames.size() == static_cast<size_t>(GameEventType::basketsLow) + 1,
              "every event type has its name");

} // namespace

// The value is used directly as an index, so it must be a declared type. The names are string
// literals, so the returned view stays valid for the whole run.
std::string_view eventName(GameEventType type) {
    return eventNames[static_cast<size_t>(type)].name;
}

bool isReported(GameEventType type) {
    return eventNames[static_cast<size_t>(type)].reported;
}

GameEvents& GameEvents::of(Engine& engine) {
    return engine.context<GameEvents>();
}

GameEvents::SubscriptionId GameEvents::subscribe(Listener listener) {
    // The id is raised before use and not handed out again when a listener leaves. The listener
    // sits behind a shared pointer so that emit can hold on to it while it runs.
    listeners.emplace_back(++lastId, std::make_shared<const Listener>(std::move(listener)));
    return lastId;
}

// An id that is not in the list changes nothing.
void GameEvents::unsubscribe(SubscriptionId id) {
    for (auto& [subscribed, listener] : listeners) {
        if (subscribed == id) {
            // Emptied rather than erased, so the positions an emit is counting through do not
            // shift. The listener is skipped from now on, even for an event still being told.
            listener = nullptr;
        }
    }
    dropLeavers();
}

void GameEvents::dropLeavers() {
    // Erasing waits for the outermost emit: if a listener emits in turn, telling goes to 2 and
    // back to 1, and the list is left alone until it reaches 0.
    if (telling == 0) {
        std::erase_if(listeners, [](const auto& entry) { return !entry.second; });
    }
}

// By index and through a copied handle, with leavers dropped only once no event is being told: a
// listener may subscribe, leave or emit while it is told.
void GameEvents::emit(const GameEvent& event) {
    ++telling;
    // The size is read anew each round, so a listener added during the event is still told of it.
    // An index also survives the list moving in memory as it grows.
    for (size_t i = 0; i < listeners.size(); ++i) {
        // The copy keeps the function alive while it runs, even if it unsubscribes itself.
        if (std::shared_ptr<const Listener> listener = listeners[i].second) {
            (*listener)(event);
        }
    }
    --telling;
    dropLeavers();
}

} // namespace orchard
