#include "engine/BoardPanel.h"

#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PanelDefinition.h"
#include "engine/PanelTracker.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cstdlib>

namespace orchard {

namespace {

Weak<GameObject> handleOf(GameObject* object) {
    return object ? object->handle() : Weak<GameObject>();
}

void destroyVisual(Weak<GameObject>& visual) {
    if (GameObject* object = visual.get()) {
        object->scene().destroy(*object);
    }
    visual = {};
}

} // namespace

BoardPanel::BoardPanel(PanelDefinition* newDefinition, int strength, Board* myMaster)
    : durability(strength), master(myMaster), pnd(newDefinition) {}

BoardPanel::~BoardPanel() = default;

void BoardPanel::initPanels() {
    if (!pnd->hasStartingPiece && master->isFilled()) {
        master->piece()->removePiece(1);
    }
    createPanels();
    onPanelCreate();
    master->gm->notifyBoardHasChanged();
}

void BoardPanel::setType(PanelDefinition* newDefinition, int strength) {
    if (pnd) {
        onPanelDestroy();
    }
    pnd = newDefinition;
    durability = strength;
    initPanels();
}

void BoardPanel::setStrength(int strength) {
    durability = strength;
    createPanels();
}

void BoardPanel::createPanels() {
    destroyPanels();
    createFrontPanel();
    createBackPanel();
    attachPanelScript();
}

void BoardPanel::destroyPanels() {
    destroyVisual(backPanel);
    destroyVisual(frontPanel);
    for (Weak<GameObject>& tile : defaultTiles) {
        destroyVisual(tile);
    }
    defaultTiles.clear();
    defaultPanel = {};
}

void BoardPanel::createFrontPanel() {
    if (pnd->isInFront && !pnd->hasNoSkin) {
        frontPanel = handleOf(place(instantiateSkin(), -2.f * master->gm->size));
    }
}

void BoardPanel::createBackPanel() {
    if (pnd->hasDefaultPanel2) {
        createDefaultPanel(1);
    }
    if (pnd->hasDefaultPanel) {
        createDefaultPanel(0);
    }
    if (!pnd->isInFront && !pnd->hasNoSkin) {
        backPanel = handleOf(place(instantiateSkin(), 2.f * master->gm->size));
    }
}

void BoardPanel::createDefaultPanel(int i) {
    const std::array<std::string, 2>& tiles = master->gm->defaultTiles;
    if (tiles[0].empty()) {
        master->gm->engine().log().write("whoops? have you forgotten to provide a default panel prefab?");
        return;
    }
    const std::string& path = i == 1 ? tiles[1] : tiles[0];
    if (path.empty()) {
        return;
    }
    GameObject* tile = place(master->gm->scene().instantiate(path), 0.f);
    if (!tile) {
        return;
    }
    // Tiles sit just behind the cell, whatever their size.
    tile->transform.localPosition.z += 1.f;
    defaultPanel = tile->handle();
    defaultTiles.push_back(defaultPanel);
}

void BoardPanel::attachPanelScript() {
    GameObject* target = nullptr;
    if (pnd->hasNoSkin) {
        if (!pnd->hasDefaultPanel) {
            addTracker(createPressArea());
            return;
        }
        target = defaultPanel.get();
    } else if (pnd->isInFront) {
        target = frontPanel.get();
    } else {
        target = backPanel.get();
        if (target && target->getComponent<PanelTracker>()) {
            master->gm->engine().log().write("abcd");
        }
    }
    if (!target) {
        return;
    }
    BoxCollider2D& box = addTracker(*target);
    // A panel drawn over the fruit lets presses through in turn, so the fruit under a lock or ice
    // still hears the press that the cell hears.
    box.passesPointerThrough = pnd->isInFront;
    BrixUtils::autoScale(*target);
}

// The fruit above lets presses through; the box is what catches them for the cell.
BoxCollider2D& BoardPanel::addTracker(GameObject& target) {
    auto* tracker = target.getComponent<PanelTracker>();
    if (!tracker) {
        tracker = &target.addComponent<PanelTracker>();
    }
    tracker->arrayRef = master->arrayRef;
    auto* box = target.getComponent<BoxCollider2D>();
    return box ? *box : target.addComponent<BoxCollider2D>();
}

// A cell that shows nothing, a hole, still takes presses, so that a booster used there is heard
// and refused. The area goes with the cell's other visuals when the layer is rebuilt.
GameObject& BoardPanel::createPressArea() {
    const float size = master->gm->size;
    GameObject& area = master->gm->scene().createObject("pressArea", &master->gm->gameObject());
    area.transform.localPosition = master->localPos + Vec3{0.f, 0.f, 2.f * size};
    auto& box = area.addComponent<BoxCollider2D>();
    box.width = size;
    box.height = size;
    defaultTiles.push_back(area.handle());
    return area;
}

bool BoardPanel::gotHit() {
    return applyStrike(pnd->gotHit(*this));
}

bool BoardPanel::splashDamage() {
    return applyStrike(pnd->splashDamage(*this));
}

void BoardPanel::onPanelDestroy() {
    pnd->onPanelDestroy(*this);
}

void BoardPanel::onPanelCreate() {
    pnd->onPanelCreate(*this);
}

bool BoardPanel::allowsGravity() {
    return pnd->allowsGravity(*this);
}

bool BoardPanel::isMatchable() {
    return pnd->isMatchable(*this);
}

bool BoardPanel::isSwitchable() {
    return pnd->isSwitchable(*this);
}

bool BoardPanel::isDestructible() {
    return pnd->isDestructible(*this);
}

bool BoardPanel::isStealable() {
    return pnd->isStealable(*this);
}

bool BoardPanel::isFillable() {
    return pnd->isFillable(*this);
}

bool BoardPanel::isSolid() {
    return pnd->isSolid(*this);
}

// Durability picks the skin by its size, so -1 and 1 look alike; past the last skin the last one stays.
GameObject* BoardPanel::instantiateSkin() {
    GameManager& manager = *master->gm;
    if (pnd->skin.empty()) {
        manager.engine().log().write("No panel skin available. Have you forgotten to skin the panel script?");
        return nullptr;
    }
    const size_t last = pnd->skin.size() - 1;
    const std::string& path = pnd->skin[std::min(last, static_cast<size_t>(std::abs(durability)))];
    return path.empty() ? nullptr : manager.scene().instantiate(path);
}

// Fits a visual to the cell under the GameManager. zShift is in the visual's own depth units
// (its local scale z), so big skins keep clear of the piece drawn at the cell.
GameObject* BoardPanel::place(GameObject* visual, float zShift) {
    if (!visual) {
        return nullptr;
    }
    Transform& placed = visual->transform;
    placed.setParent(&master->gm->gameObject().transform, false);
    placed.localPosition = master->localPos;
    BrixUtils::autoScale(*visual);
    placed.localPosition.z += zShift * placed.localScale.z;
    return visual;
}

// A strike the kind accepted: the skin follows the new durability, or the panel breaks into a
// plain cell once the durability has gone below zero.
bool BoardPanel::applyStrike(bool struck) {
    if (!struck) {
        return false;
    }
    GameEvents::of(master->gm->engine())
        .emit({.type = GameEventType::panelHit,
               .x = master->x(),
               .y = master->y(),
               .kind = pnd->kindName(),
               .durability = durability});
    const std::vector<PanelDefinition*>& kinds = master->gm->panelTypes;
    PanelDefinition* basic = kinds.empty() ? nullptr : kinds.front();
    if (durability >= 0 || !basic || pnd == basic) {
        createPanels();
    } else {
        setType(basic, 0);
    }
    return true;
}

} // namespace orchard
