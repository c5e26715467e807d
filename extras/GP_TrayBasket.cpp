/*
 * Fills the tray at the start, refills empty places from the stock, closes the remaining baskets
 * up once the stock is gone, and raises checkgio when nothing is left. The table lstBasketMove
 * says which basket stands where, and its indices match those of basketCurrent. Each frame update
 * reads the shared counters and may start a refill or a compaction, so runs can overlap; both
 * routines therefore consult the table again after waiting. Game events feed in as well: a thrown
 * fruit unlocks changes, and won baskets start AddBasket.
 */
#include "extras/GP_TrayBasket.h"

#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/ThrownFruit.h"
#include "extras/GP_BasketProperty.h"
#include "level/WinningConditions.h"
#include "meta/Data.h"
#include "platform/Engine.h"
#include "platform/Saturating.h"

#include <algorithm>
#include <array>

namespace orchard {

namespace {

constexpr double refillPause = 0.4;
constexpr float refillMoveTime = 0.5f;
constexpr double compactionPause = 0.5;
constexpr float compactionMoveTime = 0.3f;
// Waited twice for each earned basket, so one basket takes 0.6 seconds from start to finish.
constexpr double earnStep = 0.3;
constexpr float iconFlightTime = 0.5f;

// By the number of baskets left: the first place they close up from, which centres them.
constexpr std::array<int, 10> compactedStart = {0, 4, 3, 3, 3, 2, 1, 1, 0, 0};

} // namespace

// The counters belong to the engine, not to one tray, so start() has to set the stock and the
// standing count anew.
GP_TrayBasket::Counters& GP_TrayBasket::counters(Engine& engine) {
    return engine.context<Counters>();
}

void GP_TrayBasket::awake() {
    // The listener holds the tray weakly, so an event that arrives after the tray is gone does
    // nothing.
    throwsHeard = GameEvents::of(engine()).subscribe([tray = weakOf(*this)](const GameEvent& event) {
        if (GP_TrayBasket* self = tray.get()) {
            self->hear(event);
        }
    });
}

// The first thrown fruit lets the tray change; a special piece that earns baskets sends them here
// from its cell, while the tray stands in the scene.
void GP_TrayBasket::hear(const GameEvent& event) {
    if (event.type == GameEventType::fruitThrown) {
        counts().checkMoveBasket = true;
    } else if (event.type == GameEventType::basketsWon && gameObject().activeInHierarchy()) {
        if (GameManager* manager = BrixUtils::gm(engine())) {
            startRoutine(
                AddBasket(static_cast<int>(event.amount), manager->iBoard(event.x, event.y).position, 0));
        }
    }
}

void GP_TrayBasket::onDestroy() {
    if (throwsHeard) {
        GameEvents::of(engine()).unsubscribe(*throwsHeard);
    }
}

void GP_TrayBasket::start() {
    gameManager = {};
    if (GameObject* manager = scene().findWithTag("gamemanager")) {
        gameManager = manager->handle();
    }
    WinningConditions* goals = gameManager ? gameManager->getComponent<WinningConditions>() : nullptr;
    if (!goals) {
        goals = scene().findComponent<WinningConditions>();
    }
    if (goals) {
        winning = weakOf(*goals);
    }
    counts().totalBaket = storedStock();
    showStock();
    // Sized like basketCurrent, so one slot index serves both lists.
    lstBasketMove.assign(basketCurrent.size(), {});
    counts().SoluongBasket = 0;
    for (size_t i = 0; i < basketCurrent.size(); ++i) {
        GameObject* slot = basketCurrent[i].get();
        // A place whose slot object is gone, or whose basket could not be made, stays empty and is
        // not counted.
        if (GameObject* made = slot ? TaoBasket(slot->transform.position()) : nullptr) {
            place(*made, i);
            ++counts().SoluongBasket;
        }
    }
    // Without baskets to begin with the tray cannot work, and must not end the level for it.
    if (counts().SoluongBasket == 0) {
        engine().log().write("The basket tray has no baskets: it stays idle");
        setEnabled(false);
    }
    // Gives warnOfLastBaskets its starting total: 9 standing and 3 in stock make 12, and only a
    // drop below that counts as a loss.
    basketsSeen = basketsLeft();
}

void GP_TrayBasket::update() {
    showStock();
    const Counters& tray = counts();
    if (trayMayChange()) {
        // This holds on every frame while a place is empty, so a new refill may start while an
        // earlier one is still in its pause.
        if (tray.SoluongBasket < static_cast<int>(lstBasketMove.size()) && tray.totalBaket > 0) {
            startRoutine(InstanceBasket());
        }
        if (tray.totalBaket == 0) {
            startRoutine(UpdatePosition());
        }
    }
    warnOfLastBaskets();
    // Only a level in play can run out: the end phase's powers may use up the last baskets.
    if (tray.totalBaket == 0 && tray.SoluongBasket == 0 && inPlay()) {
        if (WinningConditions* goals = winning.get()) {
            goals->checkgio = true;
        }
    }
}

int GP_TrayBasket::basketsLeft() const {
    // Saturating, so a huge stock cannot overflow into a negative total.
    return saturatingAdd(counts().totalBaket, counts().SoluongBasket);
}

bool GP_TrayBasket::lowOnBaskets() const {
    const int left = basketsLeft();
    // Zero is left out because an empty tray is no longer a warning; with lastBaskets at 2, only
    // totals of 2 and 1 qualify.
    return enabled() && left > 0 && left <= lastBaskets && inPlay();
}

// Only for the player's ears and eyes: nothing in the rules hears it.
void GP_TrayBasket::warnOfLastBaskets() {
    const int left = basketsLeft();
    // A fall from 3 to 2 warns, and so does the next one to 1. A refill moves one basket from
    // stock to tray, which leaves the sum unchanged and stays silent.
    if (left < basketsSeen && lowOnBaskets()) {
        GameEvents::of(engine()).emit({.type = GameEventType::basketsLow, .amount = left});
    }
    basketsSeen = left;
}

// A stock below zero cannot be spent and would keep the tray from ever running out.
int GP_TrayBasket::storedStock() {
    return Data::GetCount(engine().prefs(), engine().log(), Data::keyGio);
}

bool GP_TrayBasket::inPlay() const {
    const GameManager* manager = BrixUtils::gm(engine());
    return manager && manager->gameState == GameState::GameActive;
}

// Baskets only change places between turns, once every thrown fruit has landed somewhere.
bool GP_TrayBasket::trayMayChange() const {
    const GameManager* manager = BrixUtils::gm(engine());
    return manager && manager->canMove && counts().checkMoveBasket && !ThrownFruit::anyInFlight(scene());
}

Routine GP_TrayBasket::AddBasket(int amount, Vec3 position, int) {
    // The whole amount is booked at once, but the stock follows one by one: for 3 baskets it rises
    // 0.3, 0.9 and 1.5 seconds after the start, and each is saved 0.3 seconds later.
    basketsEarned = saturatingAdd(basketsEarned, amount);
    for (int k = 0; k < amount; ++k) {
        co_await wait(earnStep);
        counts().totalBaket = saturatingAdd(counts().totalBaket, 1);
        flyIcon(position);
        co_await wait(earnStep);
        showStock();
        Data::UpdateData(engine().prefs(), Data::keyGio, 1);
        GameEvents::of(engine()).emit({.type = GameEventType::basketEarned});
    }
}

GameObject* GP_TrayBasket::TaoBasket(Vec3 position) {
    GameObject* made = scene().instantiate(basket);
    if (made) {
        made->transform.setPosition(position);
        made->transform.setRotation(0.f);
    }
    return made;
}

Routine GP_TrayBasket::InstanceBasket() {
    for (size_t i = 0; i < lstBasketMove.size(); ++i) {
        // The stock is checked for each place, since other runs may have used it up during the
        // pause.
        if (lstBasketMove[i] || counts().totalBaket <= 0) {
            continue;
        }
        GameObject* made = TaoBasket(sourcePosition());
        // Leaves before anything is spent, so a basket that could not be made costs no stock.
        if (!made) {
            co_return;
        }
        // Counters, saved stock and the slot table all change before the pause below, so an
        // overlapping run sees this place as taken and does not fill it twice.
        counts().totalBaket -= 1;
        Data::RemoveData(engine().prefs(), Data::keyGio, 1);
        counts().SoluongBasket += 1;
        place(*made, i);
        // Held weakly, because the basket may be destroyed during the pause.
        const Weak<GameObject> placed = made->handle();
        co_await wait(refillPause);
        // Compaction may have given it another place meanwhile.
        for (size_t slot = 0; slot < lstBasketMove.size(); ++slot) {
            if (placed && lstBasketMove[slot] == placed) {
                moveToSlot(*placed.get(), slot, refillMoveTime);
            }
        }
    }
}

Routine GP_TrayBasket::UpdatePosition() {
    // The wait comes before the check, so of several runs started on successive frames the first
    // one closes the baskets up and the later ones find nothing to do.
    co_await wait(compactionPause);
    if (compacted()) {
        co_return;
    }
    std::vector<Weak<GameObject>> standing;
    std::vector<size_t> from;
    // All places are emptied before any is filled again; otherwise a basket moved to a new slot
    // could overwrite one not yet collected, or remain listed twice.
    for (size_t i = 0; i < lstBasketMove.size(); ++i) {
        if (lstBasketMove[i]) {
            standing.push_back(lstBasketMove[i]);
            from.push_back(i);
        }
        lstBasketMove[i] = {};
    }
    const int left = static_cast<int>(standing.size());
    // The clamp keeps the row inside a shorter tray: with 5 places and 4 baskets the table says 3,
    // but 5 - 4 = 1 wins, and the baskets take places 1 to 4.
    const size_t first = static_cast<size_t>(
        std::min(firstCompactedSlot(left), static_cast<int>(lstBasketMove.size()) - left));
    for (size_t k = 0; k < standing.size(); ++k) {
        // Nothing waits between collecting the handles and using them here; a wait added in
        // between would call for a fresh check of each handle.
        GameObject& moved = *standing[k].get();
        place(moved, first + k);
        // A basket already bound for its place keeps going; restarting would only slow it down.
        if (from[k] != first + k) {
            moveToSlot(moved, first + k, compactionMoveTime);
        }
    }
}

// The tray asks for compaction every frame once the stock is gone, so mostly the baskets already
// stand closed up: each then stays in its place, which already carries its index.
bool GP_TrayBasket::compacted() const {
    const auto left =
        static_cast<int>(std::count_if(lstBasketMove.begin(), lstBasketMove.end(),
                                       [](const Weak<GameObject>& standing) { return bool(standing); }));
    const int first = std::min(firstCompactedSlot(left), static_cast<int>(lstBasketMove.size()) - left);
    for (size_t i = 0; i < lstBasketMove.size(); ++i) {
        const auto slot = static_cast<int>(i);
        // Each place must be filled exactly when it lies in the centred row. With 9 places and 2
        // baskets, first is 3, so only places 3 and 4 may be filled.
        if (bool(lstBasketMove[i]) != (slot >= first && slot < first + left)) {
            return false;
        }
    }
    return true;
}

int GP_TrayBasket::firstCompactedSlot(int baskets) {
    if (baskets < 0 || baskets >= static_cast<int>(compactedStart.size())) {
        return 0;
    }
    // The index is the number of baskets: 3 baskets start at place 3 and fill 3, 4 and 5 of nine.
    // Counts outside the table start at 0.
    return compactedStart[static_cast<size_t>(baskets)];
}

GameObject* GP_TrayBasket::slotObject(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(basketCurrent.size())) {
        return nullptr;
    }
    return basketCurrent[static_cast<size_t>(slot)].get();
}

std::vector<std::optional<int>> GP_TrayBasket::slotCounts() const {
    std::vector<std::optional<int>> counts;
    for (const Weak<GameObject>& standing : lstBasketMove) {
        // A basket without the property component reads as none, just like an empty place.
        const auto* property = standing ? standing->getComponent<GP_BasketProperty>() : nullptr;
        counts.push_back(property ? std::optional<int>(property->count) : std::nullopt);
    }
    return counts;
}

Vec3 GP_TrayBasket::sourcePosition() const {
    const GameObject* source = basketInstance.get();
    return source ? source->transform.position() : transform().position();
}

// Keeps the slot table and the basket's own index in step. It does not clear the place the basket
// held before, so a caller moving one must do that first.
void GP_TrayBasket::place(GameObject& placed, size_t slot) {
    lstBasketMove[slot] = placed.handle();
    if (auto* property = placed.getComponent<GP_BasketProperty>()) {
        property->index = static_cast<int>(slot);
    }
}

void GP_TrayBasket::moveToSlot(GameObject& moved, size_t slot, float seconds) {
    const GameObject* target = slotObject(static_cast<int>(slot));
    if (!target) {
        return;
    }
    TweenManager& tweens = engine().tweens();
    // The earlier tween has to stop first, or both would pull the same basket towards different
    // places.
    if (auto earlier = basketMoves.find(moved.id()); earlier != basketMoves.end()) {
        tweens.cancel(earlier->second);
    }
    basketMoves[moved.id()] = tweens.move(moved, target->transform.position(), seconds).id();
}

void GP_TrayBasket::flyIcon(Vec3 from) {
    GameObject* icon = scene().instantiate(basket3);
    if (!icon) {
        return;
    }
    icon->transform.setPosition(from);
    icon->transform.setRotation(0.f);
    engine().tweens().move(*icon, sourcePosition(), iconFlightTime);
    // The delay equals the flight time, so the icon vanishes as it reaches the source.
    scene().destroy(*icon, iconFlightTime);
}

void GP_TrayBasket::showStock() {
    const int stock = counts().totalBaket;
    if (stock == stockShown) {
        return;
    }
    // stockShown changes only once the text is written, so without a counter the next call tries
    // again. It begins empty, which lets a stock of 0 be written too.
    if (TextMesh* text = txtTotalBasket.get()) {
        text->text = std::to_string(stock);
        stockShown = stock;
    }
}

} // namespace orchard
