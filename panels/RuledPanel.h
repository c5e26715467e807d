#pragma once

#include "engine/PanelDefinition.h"

namespace orchard {

// What a cell of a kind allows, when the answers never change with the board.
struct PanelRules {
    bool allowsGravity;
    bool isMatchable;
    bool isSwitchable;
    bool isDestructible;
    bool isStealable;
    bool isFillable;
    bool isSolid;
};

// A plain cell allows everything and blocks nothing.
inline constexpr PanelRules plainCellRules{true, true, true, true, true, true, false};

// A panel kind that answers from its rules; a kind may still compute one answer itself.
class RuledPanel : public PanelDefinition {
public:
    explicit RuledPanel(PanelRules rules) : rules(rules) {}

    // The answers that hold for every cell of the kind (a computed answer may differ).
    const PanelRules& fixedRules() const { return rules; }

    bool allowsGravity(BoardPanel&) override { return rules.allowsGravity; }
    bool isMatchable(BoardPanel&) override { return rules.isMatchable; }
    bool isSwitchable(BoardPanel&) override { return rules.isSwitchable; }
    bool isDestructible(BoardPanel&) override { return rules.isDestructible; }
    bool isStealable(BoardPanel&) override { return rules.isStealable; }
    bool isFillable(BoardPanel&) override { return rules.isFillable; }
    bool isSolid(BoardPanel&) override { return rules.isSolid; }
    void playAudioVisuals(BoardPanel&) override {}

protected:
    PanelRules rules;
};

} // namespace orchard
