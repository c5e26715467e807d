#pragma once

#include "engine/Enums.h"
#include "platform/Component.h"

#include <string>
#include <vector>

namespace orchard {

class Board;
class GameManager;
class GamePiece;
class GameObject;

using BoardList = std::vector<Board*>;

// What a kind is to the rules that treat some kinds alike; the kinds themselves live in pieces/.
enum class PieceRole { other, line, bomb, five, worm };

// A kind of piece: its flags, its visuals (one template per colour) and what it does when the
// engine asks. One component serves every piece of its kind; a piece's own state is its GamePiece.
class PieceDefinition : public Component {
public:
    bool createdByMatch = true;
    bool isSpecial = false;
    bool isDestructible = true;
    bool allowGravity = true;
    bool landslideEffect = false;
    bool ignoreReset = false;
    int scorePerCube = 0;
    // Template paths, one per colour index; an empty path is a missing skin.
    std::vector<std::string> skin;

    template <class V> void visitFields(V& v) {
        v("createdByMatch", createdByMatch);
        v("isSpecial", isSpecial);
        v("isDestructible", isDestructible);
        v("allowGravity", allowGravity);
        v("landslideEffect", landslideEffect);
        v("ignoreReset", ignoreReset);
        v("scorePerCube", scorePerCube);
    }

    GameManager* gm() const;

    // The kind's class name, as level designers see it in reports.
    virtual const char* kindName() const = 0;
    virtual PieceRole role() const { return PieceRole::other; }

    virtual bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                                 BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) = 0;
    virtual bool performPower(const ArrayRef& arrayRef);
    virtual bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute,
                              PieceDefinition* pdMain, PieceDefinition* pdSub);
    virtual bool powerMatched(const ArrayRef& posA, const ArrayRef& posB, bool execute, GamePiece* thisGp,
                              GamePiece* otherGp);
    virtual void onGameStart(Board& board);
    virtual void onPieceCreated(GamePiece& gp);
    virtual void onPieceDestroyed(GamePiece& gp);
    virtual void onPieceClicked(GamePiece& gp);
    virtual void onPlayerMove(Board& board);
    virtual void onBoardStabilize(Board& board);
    virtual void splashDamage(Board& board);
    virtual std::string getSkin(int num);
    virtual PieceDefinition* chanceToSpawnThis(int x, int y);
    virtual int skinToUseDuringSpawn(int x, int y);
    virtual void extraPiecePositioning(GameObject& thisPiece);
    virtual void checkPattern(int xPos, int yPos, int checkNum);
};

} // namespace orchard
