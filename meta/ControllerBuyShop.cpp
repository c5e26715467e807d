/*
 * Switches the shop between its coin page and its item page. start finds the tab animators, wires
 * both tabs and hides the coin page; after that each tab click goes through showPage.
 */
#include "meta/ControllerBuyShop.h"

#include "platform/Button.h"

namespace orchard {

namespace {

Weak<Animator> animatorOf(const Weak<GameObject>& object) {
    Animator* animator = object ? object->getComponent<Animator>() : nullptr;
    return animator ? Component::weakOf(*animator) : Weak<Animator>();
}

void trigger(const Weak<Animator>& animator, std::string_view name) {
    if (Animator* tab = animator.get()) {
        tab->setTrigger(name);
    }
}

} // namespace

void ControllerBuyShop::start() {
    btnCoinAnim = animatorOf(btnCoin);
    btnItemAnim = animatorOf(btnItem);
    // The callbacks hold a weak handle, so a click that comes after this component is gone does
    // nothing.
    const Weak<ControllerBuyShop> self = weakOf(*this);
    Button::wire(btnCoin, [self] {
        if (self) {
            self->btnBuyCoin();
        }
    });
    Button::wire(btnItem, [self] {
        if (self) {
            self->btnBuyItem();
        }
    });
    if (GameObject* coins = ScrollViewCoin.get()) {
        coins->setActive(false);
    }
}

void ControllerBuyShop::btnBuyCoin() {
    showPage(true);
}

void ControllerBuyShop::btnBuyItem() {
    showPage(false);
}

// Shows one page and hides the other, so the two never overlap. The chosen tab gets "anim2" and
// the other "anim1": with coins true, btnCoin gets "anim2".
void ControllerBuyShop::showPage(bool coins) {
    if (GameObject* page = ScrollViewCoin.get()) {
        page->setActive(coins);
    }
    if (GameObject* page = ScrollViewItem.get()) {
        page->setActive(!coins);
    }
    trigger(btnItemAnim, coins ? "anim1" : "anim2");
    trigger(btnCoinAnim, coins ? "anim2" : "anim1");
}

} // namespace orchard
