#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "level/WinningConditions.h"
#include "meta/MapProgress.h"
#include "meta/MusicControll.h"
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

} // namespace

// The player stops at once; the board plays on while the leftovers are spent, so what they
// score counts for the stars.
Routine WinningConditions::gameOver() {
    gm->canMove = false;
    gm->gameState = GameState::GameFinalizing;
    isGameOver = true;
    co_await wait(0.3);
    if (specialTheLeftovers) {
        while (!gm->checkedPossibleMove) {
            co_await wait(0.5);
        }
        while (isTimerGame && convertTime()) {
            co_await wait(0.5);
        }
        while (isMaxMovesGame && convertMoves()) {
            co_await wait(0.2);
        }
    }
    if (popSpecialsBeforeEnd) {
        while (true) {
            if (!gm->checkedPossibleMove) {
                co_await wait(0.3);
            } else if (hasRemainingSpecials()) {
                popASpecialPiece();
                co_await wait(gm->gameUpdateSpeed);
            } else {
                break;
            }
        }
    } else {
        while (!gm->checkedPossibleMove) {
            co_await wait(1.0);
        }
    }
    gm->gameState = GameState::GameOver;
    startRoutine("validateWinLose", validateWinLose());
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

// A level with neither a fruit nor a worm goal is won by its score alone: one that ends at or
// below the first threshold (moves or time ran out) is lost.
bool WinningConditions::isWon(long long finalScore) const {
    if (isGetTypesGame && typesRequiredWin && !(collectedAll && finalScore >= scoreToReach)) {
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
    return !scoreOnly || finalScore > scoreToReach;
}

// The stars show before the decision, on a lost level too.
Routine WinningConditions::validateWinLose() {
    const long long finalScore = gm->score;
    const int stars = starsFor(finalScore);
    for (int i = 0; i < stars; ++i) {
        co_await wait(0.7);
        showStar(static_cast<size_t>(i));
    }
    const bool won = isWon(finalScore);
    GameEvents::emit({.type = "gameOver", .amount = stars, .won = won});
    ShowLayerGameover(won, stars);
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

void WinningConditions::ShowLayerGameover(bool playerWon, int star) {
    if (!GameOverMessage.get()) {
        return;
    }
    const std::string level = std::to_string(engine().prefs().getInt("level"));
    const std::string score = std::to_string(gm->score);
    MusicControll& sound = MusicControll::instance(scene());
    if (playerWon) {
        pullTrigger(LayerWinAnim.get(), "LayerWinShow");
        show(txtWinLevel, level);
        show(txtWinScore, score);
        SaveLevel(star);
        sound.MakeSound(sound.winner);
        return;
    }
    sound.MakeSound(sound.gameover);
    show(txtFailLevel, level);
    show(txtFailScore, score);
    pullTrigger(LayerGameOverAnim.get(), "LayerGameOverShow");
}

// Every tenth level won invites the player to share.
void WinningConditions::SaveLevel(int star) {
    const int level = engine().prefs().getInt("level");
    MapProgress::saveWin(engine().prefs(), engine().log(), level, star);
    GameObject* share = LayerShare.get();
    if (share && level >= 1 && level % 10 == 0) {
        share->setActive(true);
    }
}

} // namespace orchard
