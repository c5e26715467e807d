/*
 * Runs the world map's buttons and keeps its two counters current. start() wires the buttons and
 * publishes this map in the engine's context, where of() finds it; update() then rereads the
 * counts from the prefs on each frame. Play and the shop go through routines that wait before
 * acting, while the spin and more-games buttons act at once. The level popup is driven from
 * outside through btnChooseLevel() and btnCloseLayer().
 */
#include "worldmap/ControllerButtonMap.h"

#include "meta/AdManager.h"
#include "meta/Data.h"
#include "meta/LayerMoreGame.h"
#include "meta/LayerShopControll.h"
#include "meta/LayerSpinControll.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "worldmap/CoinText.h"

namespace orchard {

namespace {

struct CurrentMap {
    Weak<ControllerButtonMap> controllerButtonMap;
};

constexpr double levelLoadDelay = 0.5;
constexpr double shopOpenDelay = 0.3;

// A null object or one without an Animator is passed over, so a scene without the fade still
// changes level.
void playAnimation(GameObject* object, const char* state) {
    if (Animator* animator = object ? object->getComponent<Animator>() : nullptr) {
        animator->play(state);
    }
}

// Searches from the given object up through its parents, so LayerMore may point at the list's own
// object or at something inside it. A null layer skips the loop and gives null.
LayerMoreGame* moreGamesOf(GameObject* layer) {
    for (GameObject* object = layer; object; object = object->parent()) {
        if (auto* list = object->getComponent<LayerMoreGame>()) {
            return list;
        }
    }
    return nullptr;
}

} // namespace

// Gives null when the stored handle no longer leads to a map, so callers must check it.
ControllerButtonMap* ControllerButtonMap::of(Engine& engine) {
    return engine.context<CurrentMap>().controllerButtonMap.get();
}

void ControllerButtonMap::start() {
    if (LayerMoreGame* list = moreGamesOf(LayerMore.get())) {
        if (GameObject* shown = list->layer.get()) {
            shown->setActive(false);
        }
    }
    // The context holds a weak handle, so it does not keep this map alive; the next map's start()
    // overwrites it.
    engine().context<CurrentMap>().controllerButtonMap = weakOf(*this);
    if (GameObject* popup = LayerLoadLevel.get()) {
        if (auto* animator = popup->getComponent<Animator>()) {
            AnimLayerLoadLevel = weakOf(*animator);
        }
    }
    Button::wire(btnPlay, [this] { ChangeLevel(); });
    Button::wire(_btnShop, [this] { btnShop(); });
    Button::wire(ButtonSpin, [this] { ButtonSpinClick(); });
    Button::wire(btnMore, [this] { ButtonMoreGameClick(); });
    Button::wire(btnCloseMore, [this] { ButtonCloseMoreClick(); });
    Button::wire(btnBack, [this] { engine().loadScene(menuBuildIndex); });
    showCounts(engine().log());
}

// Holding the back key asks for the menu on every frame until the scene changes.
void ControllerButtonMap::update() {
    if (engine().input().isKeyHeld(keys::escape)) {
        engine().loadScene(menuBuildIndex);
    }
    // A temporary Log stands in for the engine's log here; start() is the place that passes the
    // real one.
    showCounts(Log());
}

// A damaged count is told once, when the map opens, rather than on every frame.
void ControllerButtonMap::showCounts(const Log& log) {
    totalBasket = Data::GetCount(engine().prefs(), log, Data::keyGio);
    totalCoin = static_cast<float>(Data::GetCount(engine().prefs(), log, Data::keyCoin));
    if (TextMesh* baskets = txtTotalBasket.get()) {
        baskets->text = std::to_string(totalBasket);
    }
    if (TextMesh* coins = txtTotalCoin.get()) {
        coins->text = compactCoinText(totalCoin);
    }
}

void ControllerButtonMap::ChangeLevel() {
    punch(btnPlay);
    // The scene change waits out levelLoadDelay, half a second, which leaves the fade started on
    // the next line time to show.
    startRoutine(LoadLevel());
    playAnimation(FadeScene.get(), "FadeSceneClose");
    if (AdManager* adverts = AdManager::of(engine())) {
        adverts->HideBanner();
    }
}

Routine ControllerButtonMap::LoadLevel() {
    co_await wait(levelLoadDelay);
    engine().loadScene(levelScene);
}

void ControllerButtonMap::btnChooseLevel() {
    popupOpen = true;
    popupAnimation("LayerLoadLevelShow");
}

void ControllerButtonMap::btnCloseLayer() {
    popupOpen = false;
    popupAnimation("LayerLoadLevelHide");
}

// The same word serves as trigger and as state name, so the popup's animator needs both under that
// name. Without an animator nothing moves, yet popupOpen has already changed in the caller.
void ControllerButtonMap::popupAnimation(const char* trigger) {
    if (Animator* animator = AnimLayerLoadLevel.get()) {
        animator->setTrigger(trigger);
        animator->play(trigger);
    }
}

void ControllerButtonMap::btnShop() {
    punch(_btnShop);
    startRoutine(OpenShopLater());
}

Routine ControllerButtonMap::OpenShopLater() {
    co_await wait(shopOpenDelay);
    openShop(false);
}

// Every call opens a new shop layer.
void ControllerButtonMap::openShop(bool coinPage) {
    GameObject* parent = LayerParent.get();
    GameObject* shop = scene().instantiate(shopTemplate, parent);
    if (!shop) {
        return;
    }
    shop->name = "LayerShop";
    // Without a parent the layer keeps the position its template gave it.
    if (parent) {
        shop->transform.localPosition = parent->transform.localPosition;
    }
    if (auto* controls = shop->getComponent<LayerShopControll>()) {
        controls->openOnCoinPage = coinPage;
    }
}

void ControllerButtonMap::ButtonSpinClick() {
    punch(ButtonSpin);
    GameObject* spin = scene().instantiate(spinTemplate, LayerSpin.get());
    if (!spin) {
        return;
    }
    spin->name = "LayerSpinRoot";
    if (auto* wheel = spin->getComponentInChildren<LayerSpinControll>()) {
        // The callback belongs to the wheel and may be run after this map is gone. It therefore
        // holds a weak handle and looks the map up on each call; a captured this could dangle.
        wheel->onBuyCoins = [handle = weakOf(*this)] {
            if (ControllerButtonMap* map = handle.get()) {
                map->openShop(true);
            }
        };
    }
}

void ControllerButtonMap::ButtonMoreGameClick() {
    punch(btnMore);
    if (LayerMoreGame* list = moreGamesOf(LayerMore.get())) {
        list->openLayer();
    }
}

void ControllerButtonMap::ButtonCloseMoreClick() {
    if (LayerMoreGame* list = moreGamesOf(LayerMore.get())) {
        list->closeLayer();
    }
}

void ControllerButtonMap::punch(const Weak<GameObject>& button) {
    if (GameObject* target = button.get()) {
        engine().tweens().punchScale(*target, {0.5f, 0.5f, 0.f}, 0.5f);
    }
}

} // namespace orchard
