#include "meta/ChooseControll.h"

#include "engine/GameEvents.h"
#include "meta/Data.h"
#include "meta/SpinPrizes.h"
#include "meta/SpinTime.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

namespace orchard {

namespace {

void show(const Weak<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) {
        target->setActive(shown);
    }
}

} // namespace

void ChooseControll::start() {
    show(EffectItem, false);
}

// The layer's own press areas lie under the pointer too: only a prize counts as a touch.
void ChooseControll::onTriggerEnter(Collider2D& other) {
    const int prize = spinPrizeIndex(other.gameObject().name);
    if (check || prize < 0) {
        return;
    }
    check = true;
    show(EffectItem, true);
    credit(prize);
    startRoutine(celebrate());
}

void ChooseControll::credit(int prize) {
    const SpinPrize& won = spinPrizes[static_cast<size_t>(prize)];
    // The prize and the day's wait it starts are saved together: a game ended between them would
    // keep the spin used up without its prize, or the prize with the next spin already due.
    PrefsStore& prefs = engine().prefs();
    if (!prefs.setValues(
            {{won.key, saturatingAdd(Data::GetCount(prefs, engine().log(), won.key), won.amount)},
             {Data::keyDateTime, spinTime::format(engine().dateTime().now())}})) {
        return;
    }
    lastPrize = prize;
    if (GameObject* shown = ItemSpinComplete.get()) {
        shown->setActive(true);
        if (auto* picture = shown->getComponent<SpriteRenderer>()) {
            picture->sprite = won.picture;
        }
    }
    GameEvent event;
    event.type = GameEventType::spinPrize;
    event.kind = won.name;
    event.amount = won.amount;
    event.slot = prize;
    GameEvents::of(engine()).emit(event);
}

Routine ChooseControll::celebrate() {
    co_await wait(celebrateSeconds);
    show(EffectItem, false);
    show(ItemSpinComplete, false);
    if (auto* pointer = gameObject().getComponent<CircleCollider2D>()) {
        pointer->setEnabled(false);
    }
    check = false;
}

} // namespace orchard
