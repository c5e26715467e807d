#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "level/ShippedLevels.h"
#include "level/Timings.h"
#include "level/WinningConditions.h"
#include "meta/MapProgress.h"
#include "platform/Engine.h"

namespace orchard {

namespace {

// Records the trigger and plays the state of that name, whose clip (if the scene gave it one)
// does what the trigger stands for.
void pullTrigger(Animator* animator, const char* trigger) {
    if (animator) {
        animator->setTrigger(trigger);
        animator->play(trigger);
    }
}

void show(const Weak<TextMesh>& text, const std::string& words) {
    if (TextMesh* shown = text.get()) {
        shown->text = words;
    }
}

// What the lose layer says for each way a level ends; a level that met one goal and still lost
// missed another.
std::string lossWords(const std::string& reason) {
    if (reason == "moves") {
        return "Out of moves";
    }
    if (reason == "time") {
        return "Out of time";
    }
    if (reason == "baskets") {
        return "Out of baskets";
    }
    if (reason == "fruitBomb") {
        return "A fruit bomb went off";
    }
    return "Goal not reached";
}

// Nothing better had been stored for this level before this win.
bool isNewBest(Engine& engine, int stars) {
    const int level = engine.prefs().getInt("level");
    const Levemapmanager record = MapProgress::read(engine.prefs(), engine.log());
    if (level < 1) {
        return false;
    }
    const auto index = static_cast<size_t>(level - 1);
    return index >= record.LevelMaps.size() || record.LevelMaps[index].Star < stars;
}

} // namespace

// The player stops at once and the result is settled there; the board plays on while a won
// level spends its leftovers, so what they score counts for the stars.
Routine WinningConditions::gameOver() {
    gm->canMove = false;
    gm->gameState = GameState::GameFinalizing;
    isGameOver = true;
    wonAtEnd = isWon(gm->score);
    // The moves may run out in the pass that also sees the goal met: a won level ended on its goal.
    if (wonAtEnd) {
        endReason = "goal";
    }
    GameEvents::of(engine()).emit({.type = GameEventType::levelEnd, .won = wonAtEnd, .reason = endReason});
    co_await wait(endPause);
    // A lost level earns no leftover bonus: its board only comes to rest.
    if (wonAtEnd) {
        co_await spendLeftovers();
    } else {
        co_await waitForQuietBoard();
    }
    gm->gameState = GameState::GameOver;
    startRoutine("validateWinLose", validateWinLose());
}

// A power may leave new specials behind when it ends, so popping goes on until none is left on
// a quiet board.
Routine WinningConditions::spendLeftovers() {
    if (specialTheLeftovers) {
        co_await convertLeftovers();
    }
    do {
        if (popSpecialsBeforeEnd) {
            co_await popSpecials();
        }
        co_await waitForQuietBoard();
    } while (popSpecialsBeforeEnd && hasRemainingSpecials());
}

Routine WinningConditions::convertLeftovers() {
    while (!gm->checkedPossibleMove) {
        co_await wait(conversionWaitStep);
    }
    while (isTimerGame && convertTime()) {
        co_await wait(timeConversionStep);
    }
    while (isMaxMovesGame && convertMoves()) {
        co_await wait(moveConversionStep);
    }
}

Routine WinningConditions::popSpecials() {
    while (true) {
        if (!gm->checkedPossibleMove) {
            co_await wait(popWaitStep);
        } else if (hasRemainingSpecials()) {
            popASpecialPiece();
            co_await wait(gm->gameUpdateSpeed);
        } else {
            co_return;
        }
    }
}

// Every comparison is strict: a score equal to a threshold does not earn its star.
int WinningConditions::starsFor(long long finalScore) const {
    if (finalScore > scoreMilestone3) {
        return 3;
    }
    if (finalScore > scoreMilestone2) {
        return 2;
    }
    return finalScore > scoreToReach ? 1 : 0;
}

// Decided as play stops, before any leftover bonus: every fruit caught wins the fruit goal, and
// the score, bonus included, only sets the stars. A level with neither a fruit nor a worm goal is
// won by its score alone: one that ends at or below the first threshold (moves or time ran out)
// is lost.
bool WinningConditions::isWon(long long scoreNow) const {
    if (isGetTypesGame && typesRequiredWin && !collectedAll) {
        return false;
    }
    if (isTreasureGame && treasureRequiredWin && treasuresCollected < numOfTreasures1 + numOfTreasures2) {
        return false;
    }
    if (isFruitBom && checkGameoverbom) {
        return false;
    }
    if (checkgio) {
        return false;
    }
    const bool scoreOnly = isScoreGame && scoreRequiredWin && !isGetTypesGame && !isTreasureGame;
    return !scoreOnly || scoreNow > scoreToReach;
}

// The stars show before the result, on a lost level too.
Routine WinningConditions::validateWinLose() {
    const long long finalScore = gm->score;
    const int stars = starsFor(finalScore);
    revealResult(wonAtEnd, stars);
    for (int i = 0; i < stars; ++i) {
        co_await wait(starStep);
        showStar(static_cast<size_t>(i));
    }
    GameEvents::of(engine()).emit({.type = GameEventType::gameOver, .amount = stars, .won = wonAtEnd});
    ShowLayerGameover(wonAtEnd, stars);
}

void WinningConditions::showStar(size_t index) {
    GameObject* star = index < Starts.size() ? Starts[index].get() : nullptr;
    if (!star) {
        return;
    }
    star->setActive(true);
    pullTrigger(star->getComponent<Animator>(), "star");
    if (GameObject* burst = scene().instantiate(particleStar)) {
        burst->transform.setPosition(star->transform.position());
        burst->transform.setRotation(0.f);
        burst->transform.setParent(&star->transform, true);
    }
}

void WinningConditions::revealResult(bool playerWon, int star) {
    if (!GameOverMessage.get()) {
        return;
    }
    const std::string level = std::to_string(engine().prefs().getInt("level"));
    const std::string score = std::to_string(gm->score);
    GameEvents::of(engine()).emit({.type = GameEventType::resultShown, .won = playerWon});
    if (playerWon) {
        show(txtWinLevel, level);
        show(txtWinScore, score);
        show(txtWinGoal, goalSummary());
        if (GameObject* best = NewBest.get()) {
            best->setActive(star > 0 && isNewBest(engine(), star));
        }
        pullTrigger(LayerWinAnim.get(), "LayerWinShow");
        return;
    }
    show(txtFailLevel, level);
    show(txtFailScore, score);
    show(txtFailReason, lossWords(endReason));
    pullTrigger(LayerGameOverAnim.get(), "LayerGameOverShow");
}

// The result stands: a win is saved, and the card's buttons lead on.
void WinningConditions::ShowLayerGameover(bool playerWon, int star) {
    if (!GameOverMessage.get()) {
        return;
    }
    if (playerWon) {
        SaveLevel(star);
    }
    pullTrigger(playerWon ? LayerWinAnim.get() : LayerGameOverAnim.get(),
                playerWon ? "LayerWinReady" : "LayerGameOverReady");
    resultReady = true;
}

std::string WinningConditions::goalSummary() const {
    if (isGetTypesGame) {
        return "Every fruit caught";
    }
    if (isTreasureGame) {
        return "Every worm brought home";
    }
    if (isFruitBom) {
        return "No fruit bomb went off";
    }
    return "Target score reached";
}

// Every tenth level won invites the player to share.
void WinningConditions::SaveLevel(int star) {
    const int level = engine().prefs().getInt("level");
    MapProgress::saveWin(engine().prefs(), engine().log(), level, star, shippedLevels(engine().resources()));
    GameObject* share = LayerShare.get();
    if (share && level >= 1 && level % 10 == 0) {
        share->setActive(true);
    }
}

} // namespace orchard
