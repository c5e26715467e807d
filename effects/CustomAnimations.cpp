#include "effects/CustomAnimations.h"

#include "effects/Timings.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"

#include <array>

namespace orchard {

namespace {

// Where an effect shows: at the cell, at the cell but in front of the pieces, where its template
// puts it, or as a cross of lines through the cell and its neighbours.
enum class Placement { cell, inFront, ownPlace, cross };

using Template = std::string CustomAnimations::*;

// One effect of the board. The partner plays at the same place, and both must be set for either
// to play; the gate is a template that must be set for the effect to play at all.
struct EffectRow {
    animType type;
    Template effect;
    Placement placement = Placement::cell;
    float depth = 0.f;
    double lifetime = 0.0;
    Template partner = nullptr;
    Template gate = nullptr;
};

// clang-format off
constexpr std::array effectRows = {
    EffectRow{animType::GLOBALDESTROY, &CustomAnimations::PieceDestroyEffect},
    EffectRow{animType::NOMOREMOVES, &CustomAnimations::noMoreMoves, Placement::ownPlace},
    EffectRow{animType::ARROWH, &CustomAnimations::horizontalAnim},
    EffectRow{animType::ARROWV, &CustomAnimations::verticalAnim},
    EffectRow{animType::ARROWVH, &CustomAnimations::verticalAnim, Placement::cell, 0.f, 0.0, &CustomAnimations::horizontalAnim},
    EffectRow{animType::ARROWTX, &CustomAnimations::verticalAnim, Placement::cross, 0.f, 0.0, &CustomAnimations::horizontalAnim},
    EffectRow{animType::STAR, &CustomAnimations::starAnim},
    EffectRow{animType::RAINBOW, &CustomAnimations::growingEffect, Placement::cell, 0.f, fiveGlowLifetime, nullptr, &CustomAnimations::rainbowAnim},
    EffectRow{animType::BOMB, &CustomAnimations::bombAnim, Placement::cell, 0.f, bombLifetime},
    EffectRow{animType::BOMBX3, &CustomAnimations::bombx3Anim, Placement::cell, 0.f, bombLineLifetime},
    EffectRow{animType::ARROWTRBL, &CustomAnimations::TRBLAnim},
    EffectRow{animType::ARROWTLBR, &CustomAnimations::TLBRAnim},
    EffectRow{animType::ROCKHIT, &CustomAnimations::rockAnim},
    EffectRow{animType::LOCKHIT, &CustomAnimations::lockAnim, Placement::inFront, -10.f},
    EffectRow{animType::ICEHIT, &CustomAnimations::iceAnim, Placement::inFront, -10.f},
    EffectRow{animType::SHADEHIT, &CustomAnimations::shadedAnim},
    EffectRow{animType::CONVERTSPEC, &CustomAnimations::convertingAnim, Placement::inFront, -5.f, conversionLifetime},
    EffectRow{animType::TREASURECOLLECTED, &CustomAnimations::treasureCollectedAnim},
};
// clang-format on

// The table lists the kinds in their declared order, so a kind's row is found by its value.
constexpr bool rowsInOrder() {
    for (size_t i = 0; i < effectRows.size(); ++i) {
        if (static_cast<size_t>(effectRows[i].type) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInOrder(), "every effect kind has its row, in declared order");
static_assert(effectRows.size() == static_cast<size_t>(animType::TREASURECOLLECTED) + 1,
              "every effect kind has its row");

} // namespace

void CustomAnimations::awake() {
    gm = gameObject().getComponent<GameManager>();
}

void CustomAnimations::doAnim(animType type, int x, int y) {
    if (!gm || !gm->isInside(x, y)) {
        return;
    }
    const EffectRow& row = effectRows[static_cast<size_t>(type)];
    const std::string& effect = this->*row.effect;
    if ((row.partner && (effect.empty() || (this->*row.partner).empty())) ||
        (row.gate && (this->*row.gate).empty())) {
        return;
    }
    const Vec3 cell = gm->getBoardPosition(x, y);
    switch (row.placement) {
    case Placement::ownPlace:
        playInOwnPlace(effect);
        return;
    case Placement::cross:
        playArrowCross(x, y);
        return;
    case Placement::inFront:
        playAt(effect, {cell.x, cell.y, row.depth}, row.lifetime);
        return;
    case Placement::cell:
        playAt(effect, cell, row.lifetime);
        if (row.partner) {
            playAt(this->*row.partner, cell, row.lifetime);
        }
        return;
    }
}

// The notice keeps the place its template gives it.
void CustomAnimations::playInOwnPlace(const std::string& effect) {
    if (effect.empty()) {
        return;
    }
    if (GameObject* notice = scene().instantiate(effect)) {
        notice->transform.localRotation = 0.f;
    }
}

GameObject* CustomAnimations::InstanceFiveEffect(const ArrayRef& arrayRef) {
    if (!gm || !gm->isInside(arrayRef[0], arrayRef[1])) {
        return nullptr;
    }
    const Vec3 at = gm->getBoardPosition(arrayRef);
    return playAt(rainbowAnim, {at.x, at.y, -22.f}, fiveFlightLifetime);
}

// An unset template plays nothing; a removal time of zero leaves the effect to remove itself.
GameObject* CustomAnimations::playAt(const std::string& effect, Vec3 position, double removeAfter) {
    if (effect.empty()) {
        return nullptr;
    }
    GameObject* made = scene().instantiate(effect);
    if (!made) {
        return nullptr;
    }
    made->transform.setPosition(position);
    made->transform.localRotation = 0.f;
    if (removeAfter > 0.0) {
        scene().destroy(*made, removeAfter);
    }
    return made;
}

// Both lines at the cell, with the vertical line also on the columns beside it and the
// horizontal line on the rows above and below, where the board has them.
void CustomAnimations::playArrowCross(int x, int y) {
    if (verticalAnim.empty() || horizontalAnim.empty()) {
        return;
    }
    const Vec3 at = gm->getBoardPosition(x, y);
    playAt(verticalAnim, at);
    playAt(horizontalAnim, at);
    for (int column : {x + 1, x - 1}) {
        if (gm->isInside(column, y)) {
            playAt(verticalAnim, gm->getBoardPosition(column, y));
        }
    }
    for (int row : {y + 1, y - 1}) {
        if (gm->isInside(x, row)) {
            playAt(horizontalAnim, gm->getBoardPosition(x, row));
        }
    }
}

} // namespace orchard
