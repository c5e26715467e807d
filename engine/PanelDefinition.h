#pragma once

#include "platform/Component.h"

#include <string>
#include <vector>

namespace orchard {

class Board;
class BoardPanel;
class GameManager;

// A kind of cell: what it lets a piece do there (fall, match, swap, be destroyed, be taken,
// be refilled), whether it blocks falling pieces, and what a hit or a splash does to it.
class PanelDefinition : public Component {
public:
    bool isInFront = false;
    bool hasStartingPiece = true;
    bool hasDefaultPanel = true;
    bool hasNoSkin = false;
    int defaultStrength = 0;
    bool hasDefaultPanel2 = false;
    // Template paths; the panel's durability picks one.
    std::vector<std::string> skin;

    GameManager* gm() const;

    virtual const char* kindName() const = 0;

    virtual bool gotHit(BoardPanel& bp);
    virtual void onGameStart(Board& board);
    virtual void onPanelCreate(BoardPanel& bp);
    virtual void onPanelDestroy(BoardPanel& bp);
    virtual void onPanelClicked(BoardPanel& bp);
    virtual void onPlayerMove(BoardPanel& bp);
    virtual void onBoardStabilize(BoardPanel& bp);
    virtual bool splashDamage(BoardPanel& bp);
    virtual bool allowsGravity(BoardPanel& bp) = 0;
    // Whether asking allowsGravity may move a piece; most kinds only answer.
    virtual bool movesPiecesWhenAsked() const { return false; }
    virtual bool isMatchable(BoardPanel& bp) = 0;
    virtual bool isSwitchable(BoardPanel& bp) = 0;
    virtual bool isDestructible(BoardPanel& bp) = 0;
    virtual bool isStealable(BoardPanel& bp) = 0;
    virtual bool isFillable(BoardPanel& bp) = 0;
    virtual bool isSolid(BoardPanel& bp) = 0;
    virtual void playAudioVisuals(BoardPanel& bp) = 0;
};

} // namespace orchard
