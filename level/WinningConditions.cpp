#include "level/WinningConditions.h"

#include "engine/GameManager.h"

namespace orchard {

namespace {

void hide(const Weak<TextMesh>& text) {
    if (TextMesh* shown = text.get()) {
        shown->gameObject().setActive(false);
    }
}

} // namespace

void WinningConditions::start() {
    gm = gameObject().getComponent<GameManager>();
    if (!isTimerGame) {
        hide(timeLabel);
        hide(timeText);
    }
    if (!isMaxMovesGame) {
        hide(movesLabel);
        hide(movesText);
    }
    if (!isTreasureGame) {
        hide(treasureLabel);
        hide(treasureText);
    }
    if (GameObject* share = LayerShare.get()) {
        share->setActive(false);
    }
    // A refused level has no board: nothing to start.
    if (startGameImmediately && !(gm && gm->levelRefused)) {
        startThisGame();
    }
}

void WinningConditions::startThisGame() {
    if (!gm) {
        gm = gameObject().getComponent<GameManager>();
    }
    startRoutine("timer", timer());
    if (gm) {
        gm->StartGame();
    }
}

// Counts whole seconds of play, the first one at once; only a timed level looks at it.
Routine WinningConditions::timer() {
    while (!isGameOver) {
        timeKeeper += 1.f;
        co_await wait(1.0);
    }
}

} // namespace orchard
