#include "level/WinningConditions.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "level/Timings.h"
#include "panels/PanelKinds.h"
#include "pieces/SpecialKinds.h"
#include "platform/Engine.h"

#include <algorithm>
#include <charconv>

namespace orchard {

namespace {

void hide(const Weak<TextMesh>& text) {
    if (TextMesh* shown = text.get()) {
        shown->gameObject().setActive(false);
    }
}

void show(const Weak<TextMesh>& text, const std::string& words) {
    if (TextMesh* shown = text.get()) {
        shown->text = words;
    }
}

// Shortest decimal form: a whole number prints without a decimal point.
std::string shortestDecimal(float value) {
    char digits[64];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(digits, end) : std::to_string(value);
}

bool isWorm(const std::shared_ptr<GamePiece>& piece) {
    return piece && dynamic_cast<TreasurePiece*>(piece->pd);
}

GameObject* childAt(const GameObject& object, size_t index) {
    std::vector<GameObject*> children = object.children();
    return index < children.size() ? children[index] : nullptr;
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
    // A refused level has no board: nothing to watch and nothing to start.
    if (!gm || gm->levelRefused) {
        return;
    }
    startRoutine("updateStatus", updateStatus());
    startRoutine("routineCheck", routineCheck());
    if (startGameImmediately) {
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
        co_await wait(clockTick);
    }
}

// Runs through the end of the level too, so the counters follow the leftovers being spent.
Routine WinningConditions::updateStatus() {
    while (gm->gameState != GameState::GameOver) {
        showTime();
        showMoves();
        countShades();
        checkMissions();
        collectTreasures();
        co_await wait(checkSpeed);
    }
}

Routine WinningConditions::routineCheck() {
    while (!isGameOver) {
        runChecks();
        co_await wait(checkSpeed);
    }
}

void WinningConditions::runChecks() {
    if (isTimerGame) {
        checkTime();
    }
    if (isMaxMovesGame) {
        checkMoves();
    }
    if (isScoreGame && scoreEndsGame && !isGetTypesGame && !isTreasureGame) {
        checkScore();
    }
    if (isGetTypesGame && typeEndsGame) {
        checkNumsOfType();
    }
    if (isTreasureGame && treasureEndsGame) {
        checkTreasures();
    }
    if (isFruitBom) {
        CheckBom();
    }
    CheckGio();
}

// The end of the level runs once: a condition that holds after it has started starts nothing.
// It needs a board in play to settle and spend the leftovers on, so a goal that already holds
// on the first pass (before the game has started) ends the level at the first pass of play.
bool WinningConditions::endIf(bool holds, const char* reason) {
    if (holds && !isGameOver && gm->gameState == GameState::GameActive) {
        endReason = reasonFor(reason);
        startRoutine("gameOver", gameOver());
    }
    return holds;
}

// A fruit bomb or the last basket loses the level whatever else ended it in the same pass, so
// that is what the player is told.
std::string WinningConditions::reasonFor(const char* check) const {
    if (isFruitBom && checkGameoverbom) {
        return "fruitBomb";
    }
    return checkgio ? "baskets" : check;
}

bool WinningConditions::checkTime() {
    return endIf(timeKeeper >= TimeGiven, "time");
}

bool WinningConditions::checkMoves() {
    return endIf(gm->moves >= allowedMoves, "moves");
}

bool WinningConditions::checkScore() {
    return endIf(gm->score > scoreToReach, "goal");
}

bool WinningConditions::checkNumsOfType() {
    return endIf(collectedAll, "goal");
}

bool WinningConditions::checkTreasures() {
    return endIf(treasuresCollected == numOfTreasures1 + numOfTreasures2, "goal");
}

bool WinningConditions::CheckBom() {
    return endIf(checkGameoverbom, "fruitBomb");
}

bool WinningConditions::CheckGio() {
    return endIf(checkgio, "baskets");
}

void WinningConditions::showTime() {
    if (!isTimerGame) {
        return;
    }
    const float left = TimeGiven - timeKeeper;
    show(timeText, left < 0.f ? "0" : shortestDecimal(left));
}

void WinningConditions::showMoves() {
    if (!isMaxMovesGame || !movesText) {
        return;
    }
    const int left = allowedMoves - gm->moves;
    show(movesText, left < 0 ? "0" : std::to_string(left));
    GameObject* glow = halo.get();
    if (left <= 5 && gm->gameState == GameState::GameActive && glow) {
        glow->setActive(true);
    }
}

// A shaded tile made by the level file has durability -1 and so adds nothing.
void WinningConditions::countShades() {
    if (!isClearShadedGame) {
        return;
    }
    shadesLeft = 0;
    for (const auto& cell : gm->cells()) {
        if (cell->panel && dynamic_cast<ShadedPanel*>(cell->panel->pnd)) {
            shadesLeft += cell->panel->durability + 1;
        }
    }
}

void WinningConditions::checkMissions() {
    if (!isGetTypesGame) {
        return;
    }
    collectedAll =
        std::all_of(missions.begin(), missions.end(), [](const MissionCount& item) { return item.done(); });
}

void WinningConditions::collectTreasures() {
    if (!isTreasureGame) {
        return;
    }
    for (const std::array<float, 2>& goal : treasureGoal) {
        collectTreasureAt(goal);
    }
    show(treasureText, std::to_string(numOfTreasures1 + numOfTreasures2 - treasuresCollected));
}

// At most one worm a pass per goal cell, and only one that has landed there.
void WinningConditions::collectTreasureAt(const std::array<float, 2>& goal) {
    auto found = std::find_if(treasureList.begin(), treasureList.end(), [&](const auto& worm) {
        if (!isWorm(worm) || !worm->master || worm->master->isFalling) {
            return false;
        }
        const float dx = static_cast<float>(worm->master->x()) - goal[0];
        const float dy = static_cast<float>(worm->master->y()) - goal[1];
        return dx * dx + dy * dy < 1e-10f;
    });
    if (found == treasureList.end()) {
        return;
    }
    std::shared_ptr<GamePiece> worm = *found;
    // Each worm look counts down its own item: the first look the first item, the second the second.
    const auto item = static_cast<size_t>(worm->look);
    if (item < missions.size()) {
        missions[item].left -= 1;
        showWormsLeft(item);
    }
    treasuresCollected += 1;
    worm->pd->onPieceDestroyed(*worm);
    worm->removePiece(1);
    treasureList.erase(found);
}

bool WinningConditions::canSpawnTreasure() {
    if (!isTreasureGame || chanceToSpawn <= 0) {
        return false;
    }
    const int onBoard = static_cast<int>(std::count_if(treasureList.begin(), treasureList.end(), isWorm));
    if (onBoard + treasuresCollected >= numOfTreasures1 + numOfTreasures2 || onBoard >= maxOnScreen) {
        return false;
    }
    const int d = static_cast<int>(1.0 / (chanceToSpawn / 100.0));
    return d <= 1 || engine().random().range(0, d) == 0;
}

// A caught fruit never takes its item below zero.
void WinningConditions::RemoveFruit(const std::string& name) {
    if (!isGetTypesGame) {
        return;
    }
    auto item =
        std::find_if(ListQuaMission.begin(), ListQuaMission.end(), [&](const Weak<GameObject>& mission) {
            const GameObject* object = mission.get();
            return object && object->name == name;
        });
    const auto index = static_cast<size_t>(item - ListQuaMission.begin());
    if (item == ListQuaMission.end() || index >= missions.size()) {
        return;
    }
    MissionCount& count = missions[index];
    count.left = std::max(count.left - 1, 0);
    showFruitsLeft(index);
}

void WinningConditions::showWormsLeft(size_t item) {
    if (item < ListTextMesh.size()) {
        show(ListTextMesh[item], std::to_string(missions[item].left));
    }
}

// Once the item is done its zero is hidden and the done mark shows instead.
void WinningConditions::showFruitsLeft(size_t item) {
    TextMesh* text = item < ListTextMesh.size() ? ListTextMesh[item].get() : nullptr;
    if (!text) {
        return;
    }
    const MissionCount& count = missions[item];
    if (count.left >= 1) {
        text->text = std::to_string(count.left) + "/" + std::to_string(count.total);
        return;
    }
    text->text = "0";
    text->color = {0.f, 0.f, 0.f, 0.f};
    const GameObject* object = item < ListQuaMission.size() ? ListQuaMission[item].get() : nullptr;
    if (GameObject* mark = object ? childAt(*object, 2) : nullptr) {
        mark->setActive(true);
    }
}

} // namespace orchard
