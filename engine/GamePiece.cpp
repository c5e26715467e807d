/*
 * Takes one piece through its life: it gets a visual, may change kind, and is finally destroyed or
 * removed. A change of kind sets pd first and then dresses again, which replaces the old visual
 * with a new one. Destroying clears pd, which is what makes the cell count as not filled, and then
 * deals with the visual: 1 deletes it at once, 0 throws it off the board, and any other value
 * leaves it alone.
 */
#include "engine/GamePiece.h"

#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/LevelGoal.h"
#include "engine/PieceDefinition.h"
#include "engine/PieceTracker.h"
#include "engine/ThrownFruit.h"
#include "engine/Timings.h"
#include "platform/Engine.h"

namespace orchard {

GamePiece::GamePiece(PieceDefinition* newPd, Board* newMaster, int type, Vec3 newPosition)
    : slotNum(type), master(newMaster), pd(newPd), position(newPosition) {}

// The way to the manager runs through the cell, so master must be set before anything here that
// needs the engine.
GameManager& GamePiece::gm() const {
    return *master->gm;
}

void GamePiece::init() {
    dressMe();
}

// Worms come in two looks; each look is made until its count of worms to create runs out.
std::string GamePiece::chooseSkin() {
    if (pd->role() != PieceRole::worm) {
        look = slotNum;
        return pd->getSkin(slotNum);
    }
    Log& log = gm().engine().log();
    LevelGoal* wc = BrixUtils::goal(gm().engine());
    log.write("sinh con sau");
    const int r = gm().engine().random().range(0, 100);
    log.write("b=" + std::to_string(r));
    const int first = wc ? wc->wormsToMake(0) : 0;
    const int second = wc ? wc->wormsToMake(1) : 0;
    // An even draw prefers look 0 and an odd one look 1, each giving way when its count is used
    // up. With r = 42 and counts 0 and 3, look 0 has none left, so look 1 is made.
    const bool even = r % 2 == 0;
    const int chosen = even ? (first >= 1 ? 0 : 1) : (second >= 1 ? 1 : 0);
    if (wc) {
        // wormsToMake returns a reference, so this lowers the goal's own count.
        wc->wormsToMake(chosen) -= 1;
    }
    log.write(even && chosen == 0 ? "sinh sau1" : "sinh sau2");
    look = chosen;
    return pd->getSkin(chosen);
}

void GamePiece::dressMe() {
    // The old visual goes first, while thisPiece still points to it. With no kind set, removing it
    // and unlocking input is all that happens.
    destroyCall(1);
    inputLocked = false;
    if (!pd) {
        return;
    }
    GameManager& manager = gm();
    GameObject* made = manager.scene().instantiate(chooseSkin());
    if (!made) {
        return;
    }
    thisPiece = made->handle();
    const PieceRole role = pd->role();
    if (role == PieceRole::line || role == PieceRole::five || role == PieceRole::bomb) {
        GameEvents::of(manager.engine())
            .emit({.type = GameEventType::specialDressed, .x = master->x(), .y = master->y()});
    }
    pd->onPieceCreated(*this);
    made->transform.setParent(&manager.gameObject().transform, false);
    made->transform.setPosition(position);
    auto* collider = made->getComponent<CircleCollider2D>();
    if (!collider) {
        collider = &made->addComponent<CircleCollider2D>();
    }
    collider->passesPointerThrough = true;
    BrixUtils::autoScalePadded(*made);
    pd->extraPiecePositioning(*made);
    // A skin may bring its own tracker, as it may its own collider; one is added only where it is
    // lacking.
    auto* tracker = made->getComponent<PieceTracker>();
    if (!tracker) {
        tracker = &made->addComponent<PieceTracker>();
    }
    if (manager.dressPieceVisual) {
        manager.dressPieceVisual(*made);
    }
    tracker->arrayRef = master->arrayRef;
    // This needs a shared_ptr that already owns the piece, so dressing cannot be done from the
    // constructor. The weak handle does not keep the piece alive.
    tracker->piece = weak_from_this();
}

void GamePiece::destroy(int i) {
    // A piece with no kind is not counted or announced again, so a repeated call only reaches the
    // visual.
    if (pd) {
        GameManager& manager = gm();
        // Only ordinary pieces with a colour index inside matchCount are tallied.
        if (!pd->isSpecial && slotNum >= 0 && slotNum < static_cast<int>(manager.matchCount.size())) {
            manager.matchCount[static_cast<size_t>(slotNum)] += 1;
        }
        GameEvents::of(gm().engine())
            .emit({.type = GameEventType::destroy,
                   .x = master->x(),
                   .y = master->y(),
                   .kind = pd->kindName(),
                   .slot = slotNum});
        // The event and this hook come before pd is cleared, because both need the kind.
        pd->onPieceDestroyed(*this);
        pd = nullptr;
    }
    destroyCall(i);
}

// Empties the piece silently: no tally, no event and no call to the kind's hook.
void GamePiece::removePiece(int i) {
    pd = nullptr;
    destroyCall(i);
}

void GamePiece::destroyCall(int i) {
    GameObject* shown = visual();
    if (!shown) {
        return;
    }
    if (i == 1) {
        shown->scene().destroy(*shown);
    } else if (i == 0) {
        DestroyPiece(*shown);
    }
}

// The fruit is thrown off the board: it spins and falls under gravity until it leaves the screen,
// and the baskets below may catch it on the way.
void GamePiece::DestroyPiece(GameObject& a) {
    Engine& engine = a.engine();
    // The visual may come through here twice, and the check keeps it to one ThrownFruit.
    if (!ThrownFruit::isThrown(a)) {
        a.addComponent<ThrownFruit>();
    }
    GameEvents::of(engine).emit({.type = GameEventType::fruitThrown});
    Vec3 at = a.transform.position();
    a.transform.setPosition({at.x, at.y, -5.f});
    if (auto* collider = a.getComponent<CircleCollider2D>()) {
        collider->passesPointerThrough = true;
    }
    // Drawn even when the spin is switched off, so the gravity draw below keeps its place in the
    // random sequence.
    const auto turn = static_cast<float>(engine.random().range(180, 600));
    if (gm().spinThrownFruit) {
        engine.tweens().rotate(a, turn, thrownFruitSpinTime);
    }
    auto* body = a.getComponent<Rigidbody2D>();
    if (!body) {
        body = &a.addComponent<Rigidbody2D>();
    }
    body->gravityScale = engine.random().range(6.f, 6.4f);
    // By then it is far below the screen; a fruit no basket caught must not pile up off screen.
    a.scene().destroy(a, thrownFruitLifetime);
}

// A current kind with ignoreReset keeps everything as it is, while an emptied piece always takes
// the new kind. pieceType must not be null, since its name is logged at once.
void GamePiece::resetMe(PieceDefinition* pieceType, int skinNum) {
    if (pd && pd->ignoreReset) {
        return;
    }
    pd = pieceType;
    gm().engine().log().write(pd->kindName());
    slotNum = skinNum;
    dressMe();
}

// slotNum is kept, so the special carries on the colour index of the piece it came from.
// ignoreReset is not asked here.
void GamePiece::specialMe(PieceDefinition* specialType) {
    pd = specialType;
    GameEvents::of(gm().engine())
        .emit({.type = GameEventType::special, .x = master->x(), .y = master->y(), .kind = pd->kindName()});
    dressMe();
}

} // namespace orchard
