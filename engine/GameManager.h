#pragma once

#include "engine/Board.h"
#include "engine/Enums.h"
#include "engine/PassLines.h"
#include "engine/PieceDefinition.h"
#include "engine/RunningCount.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Tweens.h"
#include "platform/Vec.h"
#include "platform/Weak.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orchard {

class GamePiece;
class PanelDefinition;
class PieceDefinition;

// The match engine of a level: every setting, the grid of cells, and the two routines that run
// the game (the updater: gravity and settling; the board-check looper: matching).
class GameManager : public Component {
public:
    // Scene settings.
    BoardType boardType = BoardType::Square;
    bool usingPoolManager = false;
    // The templates of the plain tiles under the cells, in two alternating shades.
    std::array<std::string, 2> defaultTiles;
    int boardWidth = 4;
    int boardHeight = 4;
    float size = 4.f;
    float spacingPercentage = 0.f;
    float paddingPercentage = 20.f;
    float boxPadding = 0.8f;
    bool showCorners = false;
    bool showGrid = false;
    bool showPaddedTile = false;
    bool showToolTips = false;
    int NumOfActiveType = 3;
    bool eliminatePreStartMatch = false;
    bool moveOnlyAfterSettle = false;
    bool movingResetsCombo = true;
    NewPieceMethod newPieceMode = NewPieceMethod::FallByGravity;
    float appearModeDelay = 0.6f;
    float appearModeSpeed = 0.8f;
    bool delayedGravity = true;
    float gravityDelayTime = 0.3f;
    float gravityDropSpeed = 0.25f;
    bool acceleratedVelocity = true;
    bool pieceDropExtraEffect = true;
    Gravity currentGravity = Gravity::DOWN;
    float matchCheckSpeed = 0.2f;
    float gameUpdateSpeed = 0.2f;
    float noMoreMoveResetTime = 2.f;
    float suggestionTimer = 5.f;
    float gemSwitchSpeed = 0.2f;
    Weak<GameObject> pieceManager;
    Weak<GameObject> panelManager;
    // What the level adds to every piece visual as it is made (the scene that builds the level
    // sets it), so the pieces carry the level's own behaviour without the engine knowing it.
    std::function<void(GameObject&)> dressPieceVisual;
    // A thrown fruit's spin is only seen: no rule reads it. Where nobody watches the board, the
    // fruit falls without turning; its turn is still drawn, so the game's chances stay the same.
    bool spinThrownFruit = true;

    // Run time.
    Vec3 gravityVector;
    std::array<BoardDirection, 3> bd{BoardDirection::Left, BoardDirection::Right, BoardDirection::Bottom};
    std::vector<PieceDefinition*> pieceTypes;
    std::vector<PanelDefinition*> panelTypes;
    int64_t score = 0;
    int currentCombo = 0;
    int maxCombo = 0;
    int moves = 0;
    // Ordinary swaps on their way that will count as moves if they make a line.
    RunningCount swapsUnderWay;
    std::array<int, 9> matchCount{};
    // What the board checker's current pass has found so far.
    PassLines passLines;
    bool checkedPossibleMove = false;
    bool isCheckingPossibleMoves = false;
    // Powers and timed destructions still under way keep the board from counting as settled.
    RunningCount powersRunning;
    std::vector<Weak<GameObject>> suggestedPieces;
    // The hint's own swell and swing: undoing the hint stops only these, never the piece's glide
    // into or back out of a swap.
    std::vector<TweenId> hintTweens;
    std::vector<Board*> suggestedBoards;
    Vec3 pieceOriginalSize;
    bool canMove = true;
    // Whether asking a cell's panel if a piece may fall in can move a piece (a portal's entry
    // hands its piece on): until the game starts, and on a board with portals, it is asked first.
    bool gravityQuestionsMovePieces = true;
    GameState gameState = GameState::GameActive;
    // Set when the level file was refused: no board is built and the game never starts.
    bool levelRefused = false;

    // The settings a scene or a scenario may set by name.
    template <class V> void visitFields(V& v) {
        v("boardWidth", boardWidth);
        v("boardHeight", boardHeight);
        v("size", size);
        v("spacingPercentage", spacingPercentage);
        v("paddingPercentage", paddingPercentage);
        v("NumOfActiveType", NumOfActiveType);
        v("eliminatePreStartMatch", eliminatePreStartMatch);
        v("moveOnlyAfterSettle", moveOnlyAfterSettle);
        v("movingResetsCombo", movingResetsCombo);
        v("appearModeDelay", appearModeDelay);
        v("appearModeSpeed", appearModeSpeed);
        v("delayedGravity", delayedGravity);
        v("gravityDelayTime", gravityDelayTime);
        v("gravityDropSpeed", gravityDropSpeed);
        v("acceleratedVelocity", acceleratedVelocity);
        v("pieceDropExtraEffect", pieceDropExtraEffect);
        v("matchCheckSpeed", matchCheckSpeed);
        v("gameUpdateSpeed", gameUpdateSpeed);
        v("noMoreMoveResetTime", noMoreMoveResetTime);
        v("suggestionTimer", suggestionTimer);
        v("gemSwitchSpeed", gemSwitchSpeed);
    }

    // Lifecycle.
    void awake() override;
    void start() override;

    // Grid (cells are indexed [x, y]).
    void initializeGame();
    Board& iBoard(const ArrayRef& arrayRef) { return iBoard(arrayRef[0], arrayRef[1]); }
    Board& iBoard(int x, int y) { return *board[static_cast<size_t>(x * boardHeight + y)]; }
    bool isInside(int x, int y) const { return x >= 0 && y >= 0 && x < boardWidth && y < boardHeight; }
    Vec3 getBoardPosition(const ArrayRef& boardPosition) { return iBoard(boardPosition).position; }
    Vec3 getBoardPosition(int x, int y) { return iBoard(x, y).position; }
    int ranType();
    // The fruit colours in play: the level's count, bounded by the fruit visuals there are.
    int activeColours() const;
    int boardRadiusDistance(const ArrayRef& bPosA, const ArrayRef& bPosB) const;
    int boardRadiusDistance(const Board& boardA, const Board& boardB) const;
    std::vector<Board*> getBoardsFromDistance(const Board& point, int dist);
    std::vector<Board*> getBoardsFromDistance(const ArrayRef& point, int dist);
    std::vector<Board*> getBoardsFromDistance(const Board& point, int distMin, int distMax);
    std::vector<Board*> getBoardsFromDistance(const ArrayRef& point, int distMin, int distMax);
    // Every cell in grid order: x outer, y inner.
    const std::vector<std::unique_ptr<Board>>& cells() const { return board; }

    // Game loop.
    void StartGame();
    void preGameSetup();
    Routine updater();
    Routine boardCheckLooper();
    void boardChecker();
    void gravityCheck();
    void playerMadeAMove();
    // False once the moves made and the swaps on their way reach the level's move limit.
    bool mayStartMove() const;
    void notifyBoardHasChanged();

    // Matching and destruction.
    void validateMatch(int checkNum, int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                       BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR);
    void splashFromHere(int x, int y);
    void splashFromHere(const ArrayRef& arrayRef) { splashFromHere(arrayRef[0], arrayRef[1]); }
    void destroyInTime(Board& cell, float delay, int mScore);
    void destroyInTime(const ArrayRef& arrayRef, float delay, int mScore);
    void destroyInTime(int x, int y, float delay, int mScore);
    void destroyInTime(GamePiece& gp, float delay, int mScore);
    void destroyInTimeMarked(int x, int y, float delay, int mScore);
    void destroyInTimeMarked(const ArrayRef& arrayRef, float delay, int mScore);
    void destroyInTimeMarked(GamePiece& gp, float delay, int mScore);
    void destroyInTimeMarked(Board& cell, float delay, int mScore);
    void lockJustCreated(int x, int y, float time);
    void mergePieces(int posX1, int posY1, int posX2, int posY2, bool both);
    void mergePieces(const ArrayRef& posA, const ArrayRef& posB, bool both);

    // Gravity and refill.
    void dropPieces(int x, int y);
    Routine movePieces(int x, int y);
    Routine animateMove(int x, int y);
    Routine spawnNew(int x, int y, Vec3 spawnPoint);
    Routine appearModePieces(int x, int y);
    std::array<Vec3, 4> getVectorEffect(int x, int y);
    int countBlockedUnfilled(int x, int y, bool ignoreTotalCount);
    int countUnfilled(int x, int y, bool ignoreTotalCount);
    int emptyBoxesBeyond(int x, int y);

    // Input and swapping.
    void draggedFromHere(const ArrayRef& pos, const ArrayRef& partner);
    Routine switchPositions(int posX1, int posY1, int posX2, int posY2);
    Routine revertMove(int posX1, int posY1, int posX2, int posY2);
    bool checkThisPosition(int xPos, int yPos, int mType, Check dir);
    bool checkThisPosition(Board* cell, int type, Check dir);

    // Possible moves, hint and reshuffle.
    void detectPossibleMoves();
    bool boardIsSettled() const;
    bool checkNeighbourMatch(Board& temp, int type);
    bool specialToPosition(Board* cell, Board& origin);
    Routine suggestPiece();
    void suggestPieceScaler(float val, GameObject& go);
    Routine resetBoard();

    // Score and combo.
    void increaseCombo();
    void increaseScore(int num, int x, int y);
    void increaseScore(int num, const ArrayRef& arrayRef) { increaseScore(num, arrayRef[0], arrayRef[1]); }

    // The cell a piece falls into this one from, by the current gravity; none on the edge new
    // pieces drop in from.
    Board* upstreamOf(const Board& cell) const;

private:
    // Every board setup of the level accepts its level file.
    bool levelAccepted();
    Routine destroyInTimeRoutine(Board* cell, float delay, int mScore);
    Routine destroyInTimeMarkedRoutine(int x, int y, float delay, int mScore);
    Routine lockJustCreatedRoutine(int x, int y, float time);
    Routine mergePiecesRoutine(int posX1, int posY1, int posX2, int posY2, bool both);
    void setGravityStep();
    int countBlockedUnfilledQuietly(int x, int y, bool ignoreTotalCount);
    Board* downstreamOf(Board& cell) const;
    // The cells from one cell onwards the way pieces fall, the cell itself left out. The gravity is
    // the one when the walk begins; the walk is made as it goes, for it runs in every gravity step.
    class DownstreamWalk {
    public:
        struct End {};
        struct Cell {
            GameManager* gm;
            int x, y, dx, dy;
            Board* operator*() const { return &gm->iBoard(x, y); }
            Cell& operator++() {
                x += dx;
                y += dy;
                return *this;
            }
            bool operator!=(End) const { return gm->isInside(x, y); }
        };
        Cell first;
        Cell begin() const { return first; }
        End end() const { return {}; }
    };
    DownstreamWalk downstreamWalk(int x, int y);
    bool qualifiesAsDiagonalSource(Board* candidate) const;
    Board* findDiagonalSource(Board*& target, Board& source);
    void spawnInto(Board& cell, Vec3 spawnPoint, float stepTime);
    void landOrPassOn(Board& cell, int remaining);
    void exchangePieces(Board& a, Board& b);
    bool swapMakesLine(Board& cell);
    void checkActiveCell(Board& cell, int checkNum);
    void checkSwappedCells(Board& first, Board& second);
    bool askPowerSwaps(Board& first, Board& second, bool execute);
    bool isMoveCandidate(Board& cell);
    bool hasPossibleMove();
    void dealBoard();
    std::vector<Board*> cellsToDeal() const;
    bool dealColours(const std::vector<Board*>& dealt);

    std::vector<std::unique_ptr<Board>> board;
};

} // namespace orchard
