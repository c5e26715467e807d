#include "extras/GP_BasketProperty.h"

#include "engine/GameEvents.h"
#include "engine/ThrownFruit.h"
#include "extras/GP_Basket1.h"
#include "extras/GP_TrayBasket.h"
#include "level/WinningConditions.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

constexpr std::string_view cloneSuffix = "(Clone)";

} // namespace

std::string fruitKindName(std::string_view objectName) {
    if (objectName.ends_with(cloneSuffix)) {
        objectName.remove_suffix(cloneSuffix.size());
    }
    return std::string(objectName);
}

// On coming to life rather than on the first frame: a fruit may fall in during the physics step
// that comes before it.
void GP_BasketProperty::awake() {
    if (auto* text = gameObject().getComponentInChildren<TextMesh>(true)) {
        txtCount = weakOf(*text);
    }
    if (auto* animator = gameObject().getComponentInChildren<Animator>(true)) {
        anim = weakOf(*animator);
    }
    if (auto* goals = scene().findComponent<WinningConditions>()) {
        winning = weakOf(*goals);
    }
}

void GP_BasketProperty::onTriggerEnter(Collider2D& other) {
    GameObject& fruit = other.gameObject();
    if (!ThrownFruit::isThrown(fruit) || count <= 0) {
        return;
    }
    const std::string name = fruitKindName(fruit.name);
    if (WinningConditions* goals = winning.get()) {
        goals->RemoveFruit(name);
    }
    GameEvents::of(engine()).emit({.type = GameEventType::caught, .kind = name, .slot = index});
    RemoveCountBasket(1);
    fruit.scene().destroy(fruit);
}

void GP_BasketProperty::RemoveCountBasket(int i) {
    if (count <= 0) {
        return;
    }
    count -= i;
    if (Animator* animator = anim.get()) {
        // The trigger tells watchers a catch happened; playing the state of the same name runs the
        // pulse, since our animator only runs clips for states it is told to play.
        animator->setTrigger("scale");
        animator->play("scale");
    }
    if (TextMesh* text = txtCount.get()) {
        text->text = std::to_string(count);
    }
    if (count <= 0) {
        useUp();
    }
}

// Reached once: the count only falls to nothing once.
void GP_BasketProperty::useUp() {
    if (auto* tray = scene().findComponent<GP_TrayBasket>()) {
        if (GameObject* slot = tray->slotObject(index)) {
            if (auto* marker = slot->getComponent<GP_Basket1>()) {
                marker->active = false;
            }
        }
    }
    GP_TrayBasket::counters(engine()).SoluongBasket -= 1;
    scene().destroy(gameObject());
}

void GP_BasketProperty::SetActive() {
    gameObject().setActive(true);
}

} // namespace orchard
