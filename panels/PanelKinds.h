#pragma once

#include "panels/Portal.h"
#include "panels/RuledPanel.h"

namespace orchard {

// The plain cell: every panel that breaks becomes one.
class BasicPanel : public RuledPanel {
public:
    BasicPanel() : RuledPanel(plainCellRules) {}
    const char* kindName() const override { return "BasicPanel"; }
    bool gotHit(BoardPanel& bp) override;
};

// A hole: pieces pass through it while there is room below, and it is never refilled.
class EmptyPanel : public RuledPanel {
public:
    EmptyPanel() : RuledPanel({false, true, false, true, true, false, false}) {}
    const char* kindName() const override { return "EmptyPanel"; }
    bool gotHit(BoardPanel& bp) override;
    bool allowsGravity(BoardPanel& bp) override;
};

// A lock: its piece cannot be swapped; destroying the piece breaks the lock.
class LockedPanel : public RuledPanel {
public:
    LockedPanel() : RuledPanel({true, true, false, true, true, true, false}) {}
    const char* kindName() const override { return "LockedPanel"; }
    void playAudioVisuals(BoardPanel& bp) override;
};

// A rock: nothing enters, leaves, matches or swaps; blasts and neighbouring matches break it.
class RockPanel : public RuledPanel {
public:
    RockPanel() : RuledPanel({false, false, false, false, false, false, true}) {
        hasStartingPiece = true;
        hasDefaultPanel = true;
    }
    const char* kindName() const override { return "RockPanel"; }
    bool splashDamage(BoardPanel& bp) override;
    void playAudioVisuals(BoardPanel& bp) override;
};

// Ice: like a rock, but a reshuffle may give its piece a new colour.
class FrostPanel : public RockPanel {
public:
    FrostPanel() { rules.isFillable = true; }
    const char* kindName() const override { return "FrostPanel"; }
    void playAudioVisuals(BoardPanel& bp) override;
};

// A shaded tile: allows everything; destroying a piece on it clears the shade.
class ShadedPanel : public RuledPanel {
public:
    ShadedPanel() : RuledPanel(plainCellRules) {
        hasStartingPiece = true;
        hasDefaultPanel = true;
    }
    const char* kindName() const override { return "ShadedPanel"; }
    void playAudioVisuals(BoardPanel& bp) override;
};

// A starting point for new kinds: every default, and a hit costs two.
class aTemplate2 : public RuledPanel {
public:
    aTemplate2() : RuledPanel(plainCellRules) {}
    const char* kindName() const override { return "aTemplate2"; }
    bool gotHit(BoardPanel& bp) override;
    void onGameStart(Board&) override {}
    void onPanelCreate(BoardPanel&) override {}
    void onPanelDestroy(BoardPanel&) override {}
    void onPanelClicked(BoardPanel&) override {}
    void onPlayerMove(BoardPanel&) override {}
    void onBoardStabilize(BoardPanel&) override {}
};

} // namespace orchard
