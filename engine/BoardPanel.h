#pragma once

#include "platform/GameObject.h"
#include "platform/Weak.h"

#include <string>
#include <vector>

namespace orchard {

class Board;
class BoxCollider2D;
class PanelDefinition;

// The panel layer of one cell: its kind, its durability and its visuals.
class BoardPanel {
public:
    BoardPanel(PanelDefinition* newDefinition, int strength, Board* myMaster);
    ~BoardPanel();

    int durability = -1;
    Board* master = nullptr;
    PanelDefinition* pnd = nullptr;
    Weak<GameObject> backPanel;
    Weak<GameObject> frontPanel;
    Weak<GameObject> defaultPanel;

    void initPanels();
    void setType(PanelDefinition* newDefinition, int strength);
    void setStrength(int strength);
    void createPanels();
    void destroyPanels();
    void createFrontPanel();
    void createBackPanel();
    void createDefaultPanel(int i);
    void attachPanelScript();
    bool gotHit();
    bool splashDamage();
    void onPanelDestroy();
    void onPanelCreate();

    bool allowsGravity();
    bool isMatchable();
    bool isSwitchable();
    bool isDestructible();
    bool isStealable();
    bool isFillable();
    bool isSolid();

private:
    GameObject* instantiateSkin();
    GameObject* place(GameObject* visual, float zShift);
    GameObject& createPressArea();
    BoxCollider2D& addTracker(GameObject& target);
    bool applyStrike(bool struck);

    // Every default tile of the last build: a rebuild removes them all.
    std::vector<Weak<GameObject>> defaultTiles;
};

} // namespace orchard
