/*
 * Turns game events into what the player sees on the board: cell effects, score texts, flights,
 * pulses, punches and camera shakes. After awake subscribes, see sorts each event by its type, and
 * many cases end in playAt, which passes an effect and a cell to CustomAnimations. The game
 * manager, visuals, camera and basket source are looked up again when an event needs them and
 * checked for null before use. What lasts between events is the animations pointer, the
 * subscription, the score texts and two rest values, sourceSize and viewHome, which keep
 * overlapping punches and shakes from adding up.
 */
#include "effects/BoardEffects.h"

#include "effects/Confetti.h"
#include "effects/CustomAnimations.h"
#include "effects/Fade.h"
#include "effects/Timings.h"
#include "effects/VisualManager.h"
#include "engine/Board.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "extras/GP_TrayBasket.h"
#include "pieces/Timings.h"
#include "platform/Engine.h"

#include <array>
#include <string_view>
#include <utility>

namespace orchard {

namespace {

// The strike effect of each panel look.
constexpr std::array<std::pair<std::string_view, animType>, 4> strikeLooks = {{
    {"lock", animType::LOCKHIT},
    {"rock", animType::ROCKHIT},
    {"ice", animType::ICEHIT},
    {"shade", animType::SHADEHIT},
}};

// Any direction other than "row" counts as a column, so an unknown kind would show the vertical
// effect.
animType lineEffect(const std::string& direction) {
    return direction == "row" ? animType::ARROWH : animType::ARROWV;
}

} // namespace

// Made on the level after the game manager, whose board then stands.
void BoardEffects::awake() {
    // Looked up once, on this same object, so it has to be there by now; when it is null, playAt
    // shows nothing and no flight is sent.
    animations = gameObject().getComponent<CustomAnimations>();
    GameManager* manager = BrixUtils::gm(engine());
    VisualManager* visuals = VisualManager::of(engine());
    if (manager && visuals) {
        scoreTexts.make(scene(), *manager, *visuals);
    }
    // The callback captures this, so the id is kept for onDestroy to end the subscription before
    // the component is gone.
    subscription = GameEvents::of(engine()).subscribe([this](const GameEvent& event) { see(event); });
}

void BoardEffects::onDestroy() {
    GameEvents::of(engine()).unsubscribe(subscription);
}

void BoardEffects::see(const GameEvent& event) {
    // There is no default case, so a compiler that warns about missing enum values can point out a
    // new event type; types with nothing to show share one break.
    switch (event.type) {
    case GameEventType::destroy:
        playAt(animType::GLOBALDESTROY, event);
        break;
    case GameEventType::noMoreMoves:
        // A fresh event pins the effect to cell 0, 0, whatever cell the incoming event carries.
        playAt(animType::NOMOREMOVES, {.x = 0, .y = 0});
        break;
    case GameEventType::score:
        showScore(event);
        break;
    case GameEventType::combo:
        showCombo(event.combo);
        break;
    case GameEventType::lineFired:
    case GameEventType::lineCrossed:
        playAt(lineEffect(event.kind), event);
        break;
    case GameEventType::blast:
        playAt(animType::BOMB, event);
        shakeView(blastShake, blastShakeTime);
        break;
    case GameEventType::fiveFired:
        playAt(animType::RAINBOW, event);
        break;
    case GameEventType::fiveFlight:
        sendFlight(event);
        break;
    case GameEventType::specialsCombined:
        showCombined(event);
        break;
    case GameEventType::specialDressed:
    case GameEventType::lineConverted:
    case GameEventType::leftoverConverted:
        playAt(animType::CONVERTSPEC, event);
        break;
    case GameEventType::wormCollected:
        playAt(animType::TREASURECOLLECTED, event);
        break;
    case GameEventType::panelStruck:
        strike(event);
        break;
    case GameEventType::move:
    case GameEventType::swapBack:
    case GameEventType::match:
    case GameEventType::special:
    case GameEventType::panelHit:
    case GameEventType::hint:
    case GameEventType::stabilize:
    case GameEventType::reshuffle:
    case GameEventType::caught:
    case GameEventType::fruitBomb:
    case GameEventType::levelEnd:
    case GameEventType::gameOver:
    case GameEventType::fruitThrown:
    case GameEventType::basketsWon:
    case GameEventType::purchase:
    case GameEventType::purchaseCredited:
    case GameEventType::spinPrize:
    case GameEventType::basketsLow:
    case GameEventType::swapStarted:
    case GameEventType::landed:
        break;
    case GameEventType::resultShown:
        if (event.won) {
            throwConfetti(scene());
        }
        break;
    case GameEventType::basketEarned:
        punchSource();
        break;
    case GameEventType::booster:
        // A refused booster shows nothing, and among accepted ones this is the one kind that has
        // an effect here.
        if (event.accepted && event.kind == "binhthuoc") {
            playAt(animType::CONVERTSPEC, event);
        }
        break;
    }
}

// Reads only the cell, x and y, from the event; any choice by kind has to be made before calling.
void BoardEffects::playAt(animType type, const GameEvent& event) {
    if (animations) {
        animations->doAnim(type, event.x, event.y);
    }
}

HUDPopUp* BoardEffects::scoreTextAt(int x, int y) const {
    GameManager* manager = BrixUtils::gm(engine());
    return manager ? scoreTexts.at(*manager, x, y) : nullptr;
}

void BoardEffects::showScore(const GameEvent& event) {
    GameManager* manager = BrixUtils::gm(engine());
    VisualManager* visuals = VisualManager::of(engine());
    if (manager && visuals) {
        scoreTexts.showGain(*manager, *visuals, event.x, event.y, static_cast<int>(event.amount));
    }
}

void BoardEffects::showCombo(int combo) {
    if (VisualManager* visuals = VisualManager::of(engine())) {
        ScoreTexts::showCombo(*visuals, combo);
    }
}

// The flight lands where the fruit is seen: a fruit just swapped with the five still stands
// where it was, and a cell another power emptied is aimed at itself.
void BoardEffects::sendFlight(const GameEvent& event) {
    GameManager* manager = BrixUtils::gm(engine());
    GameObject* flight = animations ? animations->InstanceFiveEffect({event.x, event.y}) : nullptr;
    if (!manager || !flight) {
        return;
    }
    Board& cell = manager->iBoard(event.toX, event.toY);
    const Vec3 target = cell.isFilled() ? cell.piece()->position : cell.position;
    TweenManager& tweens = engine().tweens();
    // The flight keeps its own z, so it moves across the board without changing its depth.
    tweens.move(*flight, {target.x, target.y, flight->transform.position().z}, fiveFlightTime);
    const Vec3 size = flight->transform.localScale;
    // The delay equals the flight time, so the swelling starts on landing; the fade below starts
    // at the same moment and lasts as long, so both end together.
    tweens.scale(*flight, {size.x * flightPopScale, size.y * flightPopScale, size.z}, flightPopTime)
        .ease(Ease::easeOutQuad)
        .delay(fiveFlightTime);
    fadeOut(*flight, fiveFlightTime, flightPopTime);
}

void BoardEffects::showCombined(const GameEvent& event) {
    // Each combined pair shakes the view, including kinds without a branch below, such as
    // combinedLines.
    shakeView(combinedShake, combinedShakeTime);
    if (event.kind == combinedBombLine) {
        playAt(animType::BOMBX3, event);
    } else if (event.kind == combinedFiveBomb) {
        if (GameObject* five = visualAt(event.x, event.y)) {
            pulse(*five, five->transform.localScale);
        }
    } else if (event.kind == combinedBombs) {
        // Both swell from the size of the first.
        GameObject* first = visualAt(event.x, event.y);
        // Read before either pulse starts; if the first cell shows no piece, the second still
        // swells, from a scale of 1.
        const Vec3 base = first ? first->transform.localScale : Vec3{1.f, 1.f, 1.f};
        for (GameObject* bomb : {first, visualAt(event.toX, event.toY)}) {
            if (bomb) {
                pulse(*bomb, base);
            }
        }
    }
}

GameObject* BoardEffects::visualAt(int x, int y) const {
    GameManager* manager = BrixUtils::gm(engine());
    // The order of these tests matters: the cell is read only once it is known to be inside the
    // board, and its piece is known to exist before its visual is asked for.
    if (!manager || !manager->isInside(x, y) || !manager->iBoard(x, y).piece()) {
        return nullptr;
    }
    return manager->iBoard(x, y).piece()->visual();
}

// The piece swells to 1.45 times `base` (depth kept) and back, until it is removed.
void BoardEffects::pulse(GameObject& shown, Vec3 base) {
    // The goal is worked out from base, not from the current scale: a base of 0.8, 0.8, 1 swells
    // to 1.16, 1.16, 1.
    engine().tweens().scale(shown, {1.45f * base.x, 1.45f * base.y, base.z}, pulseTime).pingPong();
}

// Punches overlap when baskets come quickly: each starts again from the source's own size, or the
// source would grow with every basket.
void BoardEffects::punchSource() {
    const auto* tray = scene().findComponent<GP_TrayBasket>();
    GameObject* source = tray ? tray->basketInstance.get() : nullptr;
    if (!source) {
        return;
    }
    // Taken at the first earned basket, before any punch from here has changed the scale, and
    // reused from then on.
    if (!sourceSize) {
        sourceSize = source->transform.localScale;
    }
    // Cancelling comes before the reset, or a punch still running could write its scale over the
    // restored size.
    engine().tweens().cancel(*source);
    source->transform.localScale = *sourceSize;
    // The strength is a share of the source's own size, and its zero z leaves the depth unpunched.
    engine().tweens().punchScale(*source, {sourceSize->x * sourcePunch, sourceSize->y * sourcePunch, 0.f},
                                 sourcePunchTime);
}

// Shakes overlap on chains of blasts: each starts again from where the camera stands at rest, or
// the view would drift. The shake draws from the looks' chance, so the game's is left alone.
void BoardEffects::shakeView(Vec3 strength, float seconds) {
    Camera* camera = engine().mainCamera();
    if (!camera) {
        return;
    }
    GameObject& view = camera->gameObject();
    // The resting place is stored at the first shake and kept, so later shakes never mistake a
    // shaken position for it.
    if (!viewHome) {
        viewHome = view.transform.localPosition;
    }
    // Stops the running shake first, so that it cannot move the camera again after the next line
    // puts it back.
    engine().tweens().cancel(view);
    view.transform.localPosition = *viewHome;
    engine().tweens().shakePosition(view, strength, seconds, shakeJumps).drawFrom(engine().looksRandom());
}

void BoardEffects::strike(const GameEvent& event) {
    // The looks in the table differ, so at most one effect plays: "ice" gives ICEHIT at the struck
    // cell, and a look without a row gives none.
    for (const auto& [look, effect] : strikeLooks) {
        if (event.kind == look) {
            playAt(effect, event);
        }
    }
}

} // namespace orchard
