#pragma once

#include "panels/PanelDefinition.h"
#include "panels/Portal.h"

namespace orchard {

// The plain cell: every panel that breaks becomes one.
class BasicPanel : public PanelDefinition {
public:
    const char* kindName() const override { return "BasicPanel"; }
    bool gotHit(BoardPanel& bp) override;
    bool allowsGravity(BoardPanel&) override { return true; }
    bool isMatchable(BoardPanel&) override { return true; }
    bool isSwitchable(BoardPanel&) override { return true; }
    bool isDestructible(BoardPanel&) override { return true; }
    bool isStealable(BoardPanel&) override { return true; }
    bool isFillable(BoardPanel&) override { return true; }
    bool isSolid(BoardPanel&) override { return false; }
    void playAudioVisuals(BoardPanel&) override {}
};

// A hole: pieces pass through it while there is room below, and it is never refilled.
class EmptyPanel : public PanelDefinition {
public:
    const char* kindName() const override { return "EmptyPanel"; }
    bool gotHit(BoardPanel& bp) override;
    bool allowsGravity(BoardPanel& bp) override;
    bool isMatchable(BoardPanel&) override { return true; }
    bool isSwitchable(BoardPanel&) override { return false; }
    bool isDestructible(BoardPanel&) override { return true; }
    bool isStealable(BoardPanel&) override { return true; }
    bool isFillable(BoardPanel&) override { return false; }
    bool isSolid(BoardPanel&) override { return false; }
    void playAudioVisuals(BoardPanel&) override {}
};

// A lock: its piece cannot be swapped; destroying the piece breaks the lock.
class LockedPanel : public PanelDefinition {
public:
    const char* kindName() const override { return "LockedPanel"; }
    bool allowsGravity(BoardPanel&) override { return true; }
    bool isMatchable(BoardPanel&) override { return true; }
    bool isSwitchable(BoardPanel&) override { return false; }
    bool isDestructible(BoardPanel&) override { return true; }
    bool isStealable(BoardPanel&) override { return true; }
    bool isFillable(BoardPanel&) override { return true; }
    bool isSolid(BoardPanel&) override { return false; }
    void playAudioVisuals(BoardPanel& bp) override;
};

// A rock: nothing enters, leaves, matches or swaps; blasts and neighbouring matches break it.
class RockPanel : public PanelDefinition {
public:
    RockPanel() {
        hasStartingPiece = true;
        hasDefaultPanel = true;
    }
    const char* kindName() const override { return "RockPanel"; }
    bool splashDamage(BoardPanel& bp) override;
    bool allowsGravity(BoardPanel&) override { return false; }
    bool isMatchable(BoardPanel&) override { return false; }
    bool isSwitchable(BoardPanel&) override { return false; }
    bool isDestructible(BoardPanel&) override { return false; }
    bool isStealable(BoardPanel&) override { return false; }
    bool isFillable(BoardPanel&) override { return false; }
    bool isSolid(BoardPanel&) override { return true; }
    void playAudioVisuals(BoardPanel& bp) override;
};

// Ice: like a rock, but a reshuffle may give its piece a new colour.
class FrostPanel : public RockPanel {
public:
    const char* kindName() const override { return "FrostPanel"; }
    bool isFillable(BoardPanel&) override { return true; }
    void playAudioVisuals(BoardPanel& bp) override;
};

// A shaded tile: allows everything; destroying a piece on it clears the shade.
class ShadedPanel : public PanelDefinition {
public:
    ShadedPanel() {
        hasStartingPiece = true;
        hasDefaultPanel = true;
    }
    const char* kindName() const override { return "ShadedPanel"; }
    bool allowsGravity(BoardPanel&) override { return true; }
    bool isMatchable(BoardPanel&) override { return true; }
    bool isSwitchable(BoardPanel&) override { return true; }
    bool isDestructible(BoardPanel&) override { return true; }
    bool isStealable(BoardPanel&) override { return true; }
    bool isFillable(BoardPanel&) override { return true; }
    bool isSolid(BoardPanel&) override { return false; }
    void playAudioVisuals(BoardPanel& bp) override;
};

// A starting point for new kinds: every default, and a hit costs two.
class aTemplate2 : public PanelDefinition {
public:
    const char* kindName() const override { return "aTemplate2"; }
    bool gotHit(BoardPanel& bp) override;
    void onGameStart(Board&) override {}
    void onPanelCreate(BoardPanel&) override {}
    void onPanelDestroy(BoardPanel&) override {}
    void onPanelClicked(BoardPanel&) override {}
    void onPlayerMove(BoardPanel&) override {}
    void onBoardStabilize(BoardPanel&) override {}
    bool allowsGravity(BoardPanel&) override { return true; }
    bool isMatchable(BoardPanel&) override { return true; }
    bool isSwitchable(BoardPanel&) override { return true; }
    bool isDestructible(BoardPanel&) override { return true; }
    bool isStealable(BoardPanel&) override { return true; }
    bool isFillable(BoardPanel&) override { return true; }
    bool isSolid(BoardPanel&) override { return false; }
    void playAudioVisuals(BoardPanel&) override {}
};

} // namespace orchard
