/*
 * Builds a level's grid of cells, opens the game and keeps it running until it is over. awake
 * makes the cells and has the level's setups lay them out; the game then stays pending until
 * StartGame starts two routines. One drops pieces and looks for possible moves, the other checks
 * for matches. They meet in the cells' flags: a cell is checked only while isActive is set and its
 * piece is not falling, and the check clears isActive.
 */
#include "engine/GameManager.h"

#include "engine/BoardPanel.h"
#include "engine/BoardSetup.h"
#include "engine/BrixRelay.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GamePiece.h"
#include "engine/LevelGoal.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cstdlib>

namespace orchard {

void GameManager::awake() {
    BrixUtils::registerLevel(*this, gameObject().getComponent<LevelGoal>());
    if (!levelAccepted()) {
        levelRefused = true;
        gameState = GameState::GamePending;
        canMove = false;
        return;
    }
    BrixRelay::of(engine()).onPreGameStart();
    initializeGame();
    preGameSetup();
    gameState = GameState::GamePending;
    canMove = false;
}

bool GameManager::levelAccepted() {
    for (BoardSetup* setup : gameObject().getComponents<BoardSetup>()) {
        if (!setup->acceptsLevel()) {
            return false;
        }
    }
    return true;
}

void GameManager::start() {
    for (const auto& cell : board) {
        cell->init();
    }
}

void GameManager::initializeGame() {
    // Turns a percentage into a scale: a padding of 20 gives 0.8, and 0 gives 1.
    boxPadding = paddingPercentage / -100.f + 1.f;
    pieceTypes.clear();
    panelTypes.clear();
    if (GameObject* pieces = pieceManager.get()) {
        pieceTypes = pieces->getComponents<PieceDefinition>();
    }
    if (GameObject* panels = panelManager.get()) {
        panelTypes = panels->getComponents<PanelDefinition>();
    }
    board.clear();
    board.reserve(static_cast<size_t>(boardWidth * boardHeight));
    // x must stay the outer loop: iBoard finds a cell at x * boardHeight + y, so on a grid 4 high
    // {2, 1} has to be the cell at index 9.
    for (int x = 0; x < boardWidth; ++x) {
        for (int y = 0; y < boardHeight; ++y) {
            // Centres the grid on the origin: with 4 columns of size 4, the columns lie at -6, -2,
            // 2 and 6.
            const Vec3 local{(x - boardWidth * 0.5f + 0.5f) * size, (y - boardHeight * 0.5f + 0.5f) * size,
                             0.f};
            board.push_back(std::make_unique<Board>(*this, ArrayRef{x, y}, local));
            board.back()->createObject(pieceTypes[0], ranType());
            // Every cell starts as a plain cell; the level file gives it its own kind.
            if (!panelTypes.empty()) {
                board.back()->panel = std::make_unique<BoardPanel>(panelTypes[0], 0, board.back().get());
            }
        }
    }
    // A pass of its own, because a cell's neighbours may be made after the cell itself.
    for (const auto& cell : board) {
        cell->initNeighbourReferences();
    }
}

int GameManager::ranType() {
    return engine().random().range(0, activeColours());
}

int GameManager::activeColours() const {
    const int skins = static_cast<int>(pieceTypes.empty() ? 0 : pieceTypes[0]->skin.size());
    return std::min(NumOfActiveType, skins);
}

// Distance in square rings: the larger of the two offsets decides, since their difference can't
// exceed it. From {0, 0} to {3, 1} the terms are 3, 1 and 2, so the distance is 3.
int GameManager::boardRadiusDistance(const ArrayRef& bPosA, const ArrayRef& bPosB) const {
    const int dx = std::abs(bPosA[0] - bPosB[0]);
    const int dy = std::abs(bPosA[1] - bPosB[1]);
    return std::max(dx, std::max(dy, std::abs(dx - dy)));
}

int GameManager::boardRadiusDistance(const Board& boardA, const Board& boardB) const {
    return boardRadiusDistance(*boardA.arrayRef, *boardB.arrayRef);
}

// Only cells of the grid are listed, so a ring is cut off at the board's edge. Distance 0 gives
// the cell itself.
std::vector<Board*> GameManager::getBoardsFromDistance(const ArrayRef& point, int dist) {
    std::vector<Board*> ring;
    for (const auto& cell : board) {
        if (boardRadiusDistance(*cell->arrayRef, point) == dist) {
            ring.push_back(cell.get());
        }
    }
    return ring;
}

std::vector<Board*> GameManager::getBoardsFromDistance(const Board& point, int dist) {
    return getBoardsFromDistance(*point.arrayRef, dist);
}

std::vector<Board*> GameManager::getBoardsFromDistance(const ArrayRef& point, int distMin, int distMax) {
    std::vector<Board*> rings;
    for (int dist = distMin; dist <= distMax; ++dist) {
        std::vector<Board*> ring = getBoardsFromDistance(point, dist);
        rings.insert(rings.end(), ring.begin(), ring.end());
    }
    return rings;
}

std::vector<Board*> GameManager::getBoardsFromDistance(const Board& point, int distMin, int distMax) {
    return getBoardsFromDistance(*point.arrayRef, distMin, distMax);
}

void GameManager::StartGame() {
    if (levelRefused) {
        return;
    }
    if (gameState != GameState::GamePending) {
        engine().log().write("Game already started... cannot start the game again!");
        return;
    }
    gameState = GameState::GameActive;
    startRoutine("updater", updater());
    startRoutine("boardCheckLooper", boardCheckLooper());
    canMove = true;
    for (const auto& cell : board) {
        cell->onGameStart();
    }
    // Goes by the panel kinds the level knows, not by the panels on its cells: a single kind that
    // moves pieces keeps countBlockedUnfilled on its careful walk.
    gravityQuestionsMovePieces =
        std::any_of(panelTypes.begin(), panelTypes.end(),
                    [](const PanelDefinition* kind) { return kind->movesPiecesWhenAsked(); });
    BrixRelay::of(engine()).onGameStart();
}

void GameManager::preGameSetup() {
    for (BoardSetup* setup : gameObject().getComponents<BoardSetup>()) {
        setup->layOutBoard();
    }
}

Routine GameManager::updater() {
    // The state is read after each wait, so a game that ends in between gets no further round.
    while (gameState != GameState::GameOver) {
        gravityCheck();
        detectPossibleMoves();
        co_await wait(gameUpdateSpeed);
    }
}

Routine GameManager::boardCheckLooper() {
    if (gameState == GameState::GameOver) {
        co_return;
    }
    co_await wait(matchCheckSpeed);
    // Unlike updater, this tests for the end after the check, so a game that ends during the wait
    // still gets one last pass.
    while (true) {
        boardChecker();
        if (gameState == GameState::GameOver) {
            co_return;
        }
        co_await wait(matchCheckSpeed);
    }
}

// Later kinds are asked first, so the kind latest in component order wins a cell that fits
// several shapes; the normal kind, asked last, also clears the active flags. Only an active cell
// is ever asked, so on a board with none there is nothing to do.
void GameManager::boardChecker() {
    if (std::none_of(board.begin(), board.end(), [](const auto& cell) { return cell->isActive; })) {
        return;
    }
    passLines.forget();
    for (int checkNum = static_cast<int>(pieceTypes.size()) - 1; checkNum >= 0; --checkNum) {
        for (const auto& cell : board) {
            checkActiveCell(*cell, checkNum);
        }
    }
}

// The match check of the board checker, for the two cells of a swap that stands.
void GameManager::checkSwappedCells(Board& first, Board& second) {
    if (gameState == GameState::GameOver) {
        return;
    }
    passLines.forget();
    for (int checkNum = static_cast<int>(pieceTypes.size()) - 1; checkNum >= 0; --checkNum) {
        checkActiveCell(first, checkNum);
        checkActiveCell(second, checkNum);
    }
}

void GameManager::checkActiveCell(Board& cell, int checkNum) {
    if (cell.isFilled() && !cell.isFalling && cell.isActive) {
        pieceTypes[static_cast<size_t>(checkNum)]->checkPattern(cell.x(), cell.y(), checkNum);
    }
    // Kind 0 must come last in a pass, since it takes the flag away. An empty or falling cell
    // loses it too, but animateMove and spawnNew set it again when their step ends.
    if (checkNum == 0) {
        cell.isActive = false;
    }
}

void GameManager::gravityCheck() {
    for (int x = 0; x < boardWidth; ++x) {
        for (int y = 0; y < boardHeight; ++y) {
            dropPieces(x, y);
        }
    }
}

void GameManager::playerMadeAMove() {
    if (movingResetsCombo) {
        BrixRelay::of(engine()).onComboEnd();
    }
    // Counted before the event and the relay are told, so whoever they call reads the new total.
    moves += 1;
    GameEvents::of(engine()).emit({.type = GameEventType::move});
    BrixRelay::of(engine()).onPlayerMove();
    notifyBoardHasChanged();
}

bool GameManager::mayStartMove() const {
    const LevelGoal* goal = BrixUtils::goal(engine());
    // With 9 moves made and one swap still under way, the goal is asked about 10, so quick swaps
    // can't slip past the limit. Without a goal there is no limit.
    return !goal || goal->allowsMove(moves + swapsUnderWay.count());
}

// Needed wherever pieces change place: an earlier search for moves no longer holds, and the
// waiting hint may point at pieces that have gone.
void GameManager::notifyBoardHasChanged() {
    checkedPossibleMove = false;
    stopRoutine("suggestPiece");
}

} // namespace orchard
