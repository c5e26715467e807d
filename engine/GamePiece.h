#pragma once

#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/Vec.h"
#include "platform/Weak.h"

#include <memory>

namespace orchard {

class Board;
class GameManager;
class PieceDefinition;

// One piece on the board: its kind, its colour, its cell and its visual. A record with no kind
// is an emptied one: the cell counts as not filled.
class GamePiece : public std::enable_shared_from_this<GamePiece> {
public:
    static constexpr const char* piecePoolName = "Pieces";

    GamePiece(PieceDefinition* newPd, Board* newMaster, int type, Vec3 newPosition);

    int slotNum = 0;
    Weak<GameObject> thisPiece;
    Board* master = nullptr;
    TweenId extraEffectID = 0;
    bool markedForDestroy = false;
    bool justCreated = false;
    PieceDefinition* pd = nullptr;
    Vec3 position;
    // Which of its kind's skins the piece wears; the worm goal counts each worm look on its own.
    int look = 0;
    // A piece whose power has started takes no more input; a new look takes input again.
    bool inputLocked = false;

    GameObject* visual() const { return thisPiece.get(); }
    GameManager& gm() const;

    void init();
    void dressMe();
    void destroy(int i);
    void removePiece(int i);
    void destroyCall(int i);
    void DestroyPiece(GameObject& a);
    void resetMe(PieceDefinition* pieceType, int skinNum);
    void specialMe(PieceDefinition* specialType);

private:
    std::string chooseSkin();
};

} // namespace orchard
