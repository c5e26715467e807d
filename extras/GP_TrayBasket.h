#pragma once

#include "engine/GameEvents.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Tweens.h"
#include "platform/Vec.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orchard {

class WinningConditions;

// The basket tray under the board. Baskets catch the thrown fruit; a used-up basket is replaced
// from the player's stock ("totalgio"), and with the stock gone the baskets left close up in the
// middle. No basket on the tray and none in stock loses the level.
class GP_TrayBasket : public Component {
public:
    // The tray's counts, one set per game.
    struct Counters {
        // Raised by the first thrown fruit; until then the tray never refills or closes up.
        bool checkMoveBasket = false;
        // Baskets in stock, read from "totalgio" when a tray starts.
        int totalBaket = 0;
        // Baskets standing on the tray.
        int SoluongBasket = 0;
    };
    static Counters& counters(Engine& engine);

    // The places on the tray, left to right.
    std::vector<Weak<GameObject>> basketCurrent;
    // The basket standing in each place, if any.
    std::vector<Weak<GameObject>> lstBasketMove;
    std::string basket = "Prefabs/Basket/basket";
    // Where new baskets come from and where earned ones fly to.
    Weak<GameObject> basketInstance;
    // The icon that flies from a new special piece to the basket source.
    std::string basket3 = "Prefabs/Basket/basketIcon";
    Weak<TextMesh> txtTotalBasket;
    Weak<GameObject> gameManager;

    // Baskets the special pieces of this level have earned, counted when they are made; the stock
    // takes them one by one as their icons arrive.
    int basketsEarned = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // A special piece made at `position` earns `amount` baskets; `type` changes nothing.
    Routine AddBasket(int amount, Vec3 position, int type);
    GameObject* TaoBasket(Vec3 position);
    // Fills the empty places from the stock, one after another.
    Routine InstanceBasket();
    // Closes the baskets left up in the middle of the tray.
    Routine UpdatePosition();

    GameObject* slotObject(int slot) const;
    // The places left in the basket of each place, or none where no basket stands.
    std::vector<std::optional<int>> slotCounts() const;
    // Where compaction puts the first of `baskets` baskets.
    static int firstCompactedSlot(int baskets);
    // The baskets on the tray and in stock together, and whether a level in play is down to its
    // last few of them.
    int basketsLeft() const;
    bool lowOnBaskets() const;
    // As many baskets as this or fewer count as the last ones.
    static constexpr int lastBaskets = 2;

private:
    void hear(const GameEvent& event);
    // Asked several times a frame: the game's counts stay where they are for as long as it runs.
    Counters& counts() const {
        if (!tally) {
            tally = &counters(engine());
        }
        return *tally;
    }
    bool trayMayChange() const;
    int storedStock();
    bool inPlay() const;
    Vec3 sourcePosition() const;
    void place(GameObject& placed, size_t slot);
    void moveToSlot(GameObject& moved, size_t slot, float seconds);
    void flyIcon(Vec3 from);
    bool compacted() const;
    void showStock();
    void warnOfLastBaskets();

    Weak<WinningConditions> winning;
    // Hears the thrown fruit for as long as the tray stands.
    std::optional<GameEvents::SubscriptionId> throwsHeard;
    // The tween carrying each basket (by object id) to its place; a new move replaces it.
    std::map<uint64_t, TweenId> basketMoves;
    // The baskets left when the tray last looked, so that each one lost near the end warns once.
    int basketsSeen = 0;
    // The stock the counter on the tray shows, written again only when it changes.
    std::optional<int> stockShown;
    mutable Counters* tally = nullptr;
};

} // namespace orchard
