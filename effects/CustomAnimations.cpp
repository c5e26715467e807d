#include "effects/CustomAnimations.h"

#include "effects/Timings.h"
#include "engine/GameManager.h"
#include "platform/Engine.h"

namespace orchard {

void CustomAnimations::awake() {
    gm = gameObject().getComponent<GameManager>();
}

void CustomAnimations::doAnim(animType type, int x, int y) {
    if (!gm || !gm->isInside(x, y)) {
        return;
    }
    const Vec3 at = gm->getBoardPosition(x, y);
    switch (type) {
    case animType::GLOBALDESTROY:
        playAt(PieceDestroyEffect, at);
        break;
    case animType::NOMOREMOVES:
        // The notice keeps the place its template gives it.
        if (!noMoreMoves.empty()) {
            if (GameObject* notice = scene().instantiate(noMoreMoves)) {
                notice->transform.localRotation = 0.f;
            }
        }
        break;
    case animType::ARROWH:
        playAt(horizontalAnim, at, arrowLifetime);
        break;
    case animType::ARROWV:
        playAt(verticalAnim, at, arrowLifetime);
        break;
    case animType::ARROWVH:
        if (!verticalAnim.empty() && !horizontalAnim.empty()) {
            playAt(verticalAnim, at);
            playAt(horizontalAnim, at);
        }
        break;
    case animType::ARROWTX:
        playArrowCross(x, y);
        break;
    case animType::STAR:
        playAt(starAnim, at);
        break;
    case animType::RAINBOW:
        if (!rainbowAnim.empty()) {
            playAt(growingEffect, at, fiveGlowLifetime);
        }
        break;
    case animType::BOMB:
        playAt(bombAnim, at, bombLifetime);
        break;
    case animType::BOMBX3:
        playAt(bombx3Anim, at, bombLineLifetime);
        break;
    case animType::ARROWTRBL:
        playAt(TRBLAnim, at);
        break;
    case animType::ARROWTLBR:
        playAt(TLBRAnim, at);
        break;
    case animType::ROCKHIT:
        playAt(rockAnim, at);
        break;
    case animType::LOCKHIT:
        playAt(lockAnim, {at.x, at.y, -10.f});
        break;
    case animType::ICEHIT:
        playAt(iceAnim, {at.x, at.y, -10.f});
        break;
    case animType::SHADEHIT:
        playAt(shadedAnim, at);
        break;
    case animType::CONVERTSPEC:
        playAt(convertingAnim, {at.x, at.y, -5.f}, conversionLifetime);
        break;
    case animType::TREASURECOLLECTED:
        playAt(treasureCollectedAnim, at);
        break;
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
