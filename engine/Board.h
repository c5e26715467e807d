#pragma once

#include "engine/Enums.h"
#include "engine/GamePiece.h"
#include "platform/Vec.h"

#include <array>
#include <memory>
#include <vector>

namespace orchard {

class BoardPanel;
class GameManager;
class PieceDefinition;

// One cell of the grid: where it is, the piece in it, its panel layer, its neighbours, and the
// flags through which gravity, swaps and the match check take turns.
class Board {
public:
    Board(GameManager& gameManager, ArrayRef boardPosition, Vec3 localPosition);
    ~Board();

    Vec3 position;
    Vec3 localPos;
    std::unique_ptr<BoardPanel> panel;
    bool isFalling = false;
    bool isActive = true;
    bool isBeingDelayed = false;
    bool mustWait = true;
    ArrayRefPtr arrayRef;
    GameManager* gm;
    Board* top = nullptr;
    Board* bottom = nullptr;
    Board* left = nullptr;
    Board* right = nullptr;
    Board* topLeft = nullptr;
    Board* topRight = nullptr;
    Board* bottomLeft = nullptr;
    Board* bottomRight = nullptr;
    std::vector<Board*> allNeighbourBoards;

    int x() const { return (*arrayRef)[0]; }
    int y() const { return (*arrayRef)[1]; }

    // The piece record; setting one makes this cell its master.
    const std::shared_ptr<GamePiece>& piece() const { return pieceRecord; }
    void setPiece(std::shared_ptr<GamePiece> newPiece);

    // Asked at every look at a cell, so it is answered here.
    bool isFilled() const { return pieceRecord && pieceRecord->pd; }
    PieceDefinition* pd() const;
    bool justCreated() const;
    void setJustCreated(bool value);

    void init();
    void onGameStart();
    Board* boardEnumToReference(BoardDirection direction) const;
    Board* getBoardFromDirection(BoardDirection direction, int distance) const;
    std::vector<Board*> getAllBoardInDirection(BoardDirection direction) const;
    void initNeighbourReferences();
    void createObject(PieceDefinition* pieceKind, int skinNum);
    void reset(PieceDefinition* pieceKind, int skinNum);

    bool canBeMatched() const;
    bool preStartMatched() const;
    bool replacementNeeded() const;
    // Neither filled, nor falling, nor held back: a piece may come in if the panel lets it.
    bool isOpen() const { return !isBeingDelayed && !isFilled() && !isFalling; }
    bool allowGravity() const;
    bool causesLandslideEffect() const;

    void destroyBox();
    void forceDestroyBox();
    void destroyMarked();
    void panelHit();
    void SplashDamage();
    void convertToSpecial(PieceDefinition* pieceKind);
    void convertToSpecial(PieceDefinition* pieceKind, int newSlotNum);
    void convertToSpecialNoDestroy(PieceDefinition* pieceKind, int newSlotNum);
    void setSpecialPiece(PieceDefinition* pieceKind);

    void spawnNew(PieceDefinition* pieceKind, Vec3 pos, float dropSpeed, int skinNum);
    void applyTweening(float dropSpeed);
    void applyTweeningAfterEffects(float effectSpeed, const std::array<Vec3, 4>& path);
    void spawnNewAppear(PieceDefinition* pieceKind, float appearSpeed, int skinNum);

private:
    std::shared_ptr<GamePiece> pieceRecord;
};

} // namespace orchard
