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
#include <optional>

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

// The integer a count text starts with, up to a "/" if it has one.
std::optional<int> leadingCount(const std::string& text) {
    const std::string head = text.substr(0, text.find('/'));
    int value = 0;
    auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), value);
    if (error != std::errc() || end != head.data() + head.size()) {
        return std::nullopt;
    }
    return value;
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

// A count text that is gone cannot hold the goal back.
void WinningConditions::checkMissions() {
    if (!isGetTypesGame) {
        return;
    }
    collectedAll = std::all_of(ListTextMesh.begin(), ListTextMesh.end(), [](const Weak<TextMesh>& count) {
        const TextMesh* text = count.get();
        return !text || text->text == "0";
    });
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
    const GameObject* shown = worm->visual();
    const std::string look = shown ? shown->tag : std::string();
    const size_t item = look == "sau1" ? 0 : look == "sau2" ? 1 : ListTextMesh.size();
    if (item < ListTextMesh.size()) {
        if (TextMesh* count = ListTextMesh[item].get()) {
            if (std::optional<int> left = leadingCount(count->text)) {
                count->text = std::to_string(*left - 1);
            }
        }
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
    if (item == ListQuaMission.end() || index >= ListTextMesh.size()) {
        return;
    }
    TextMesh* count = ListTextMesh[index].get();
    std::optional<int> left = count ? leadingCount(count->text) : std::nullopt;
    if (!left) {
        return;
    }
    const int now = *left - 1;
    if (now >= 1) {
        const std::string amount = index < lstSoluongquaComplete.size() ? lstSoluongquaComplete[index] : "";
        count->text = std::to_string(now) + "/" + amount;
        return;
    }
    count->text = "0";
    count->color = {0.f, 0.f, 0.f, 0.f};
    if (GameObject* mark = childAt(*item->get(), 2)) {
        mark->setActive(true);
    }
}

} // namespace orchard
