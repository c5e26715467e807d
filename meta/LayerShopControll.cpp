/*
 * Runs a two-tab shop from its start to its delayed removal. Starting records the layer as the
 * engine's current one, wires the buttons and shows the first page; both tabs then go through
 * showPage. Once closing is set, tab clicks, further close clicks and new popups are refused while
 * the hide animation plays.
 */
#include "meta/LayerShopControll.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

namespace orchard {

namespace {

void setSprite(const Weak<GameObject>& object, const std::string& sprite) {
    if (GameObject* target = object.get()) {
        if (auto* art = target->getComponent<SpriteRenderer>()) {
            art->sprite = sprite;
        }
    }
}

void tweenScale(const Weak<GameObject>& object, Vec3 to) {
    if (GameObject* target = object.get()) {
        target->engine().tweens().scale(*target, to, 0.5f);
    }
}

void show(const Weak<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) {
        target->setActive(shown);
    }
}

} // namespace

// The slot lives in the engine's context, so each engine has its own current layer, and a later
// start replaces the earlier one.
Weak<LayerShopControll>& LayerShopControll::current(Engine& engine) {
    return engine.context<Current>().layer;
}

void LayerShopControll::start() {
    parent = gameObject().handle();
    current(engine()) = weakOf(*this);
    // The handlers hold a weak reference, so a click that comes after the layer is gone does
    // nothing.
    const Weak<LayerShopControll> self = weakOf(*this);
    Button::wire(btnCloseLayer, [self] {
        if (self) {
            self->btnCloseClick();
        }
    });
    Button::wire(btnItem, [self] {
        if (self) {
            self->btnItemClick();
        }
    });
    Button::wire(btnCoin, [self] {
        if (self) {
            self->btnCoinClick();
        }
    });
    showPage(openOnCoinPage);
}

void LayerShopControll::btnItemClick() {
    if (!closing) {
        showPage(false);
    }
}

void LayerShopControll::btnCoinClick() {
    if (!closing) {
        showPage(true);
    }
}

// For coins = true the coin page shows, its tab gets the "on" picture and grows to 1.1 in height,
// while the item tab returns to scale 1.
void LayerShopControll::showPage(bool coins) {
    coinPage = coins;
    show(LayerItem, !coins);
    show(LayerCoin, coins);
    setSprite(btnItem, coins ? itemLayerOff : itemLayerOn);
    setSprite(btnCoin, coins ? coinLayerOn : coinLayerOff);
    tweenScale(coins ? btnItem : btnCoin, scaleCurrent);
    tweenScale(coins ? btnCoin : btnItem, scaleClick);
}

// The easing is the punch's own: changing the tweens' default would change every later tween.
void LayerShopControll::btnCloseClick() {
    if (closing) {
        return;
    }
    // Set before anything else happens, so a second click cannot call onClosed again.
    closing = true;
    if (GameObject* button = btnCloseLayer.get()) {
        engine().tweens().punchScale(*button, {scaleClick.x, scaleClick.y, 0.f}, 0.5f).ease(Ease::linear);
    }
    if (auto* animator = gameObject().getComponent<Animator>()) {
        animator->play("LayerShopHide");
    }
    // Removal waits hideSeconds, but onClosed runs at once, while the layer still exists.
    scene().destroy(gameObject(), hideSeconds);
    if (onClosed) {
        onClosed();
    }
}

GameObject* LayerShopControll::ShowPopupBuy(const std::string&) {
    GameObject* layer = parent.get();
    // parent is set in start, so no popup opens before that. openPopup is weak: once the popup is
    // destroyed, another can open.
    if (closing || openPopup || !layer) {
        return nullptr;
    }
    GameObject* made = scene().instantiate(LayerPopupBuyItem, layer);
    if (made) {
        made->transform.localScale = {1.f, 1.f, 1.f};
        made->transform.localPosition = {0.f, 0.f, -10.f};
        openPopup = made->handle();
    }
    return made;
}

} // namespace orchard
