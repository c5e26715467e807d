#pragma once

#include "engine/BoardSetup.h"

#include <string>
#include <vector>

namespace orchard {

class GameManager;
class PanelDefinition;
class PieceDefinition;
struct GP_ClassData;

struct WeightedLayout {
    std::string name;
    bool useWeights = false;
    std::vector<int> weights;
};

struct PanelLimit {
    std::string name;
    int randomLimit = 0;
};

// Turns the raw grid into the level's starting board: panels and goals from the level file,
// then preset specials and colours, then no ready-made lines.
class BoardLayout : public BoardSetup {
public:
    GameManager* gm = nullptr;
    std::vector<PanelDefinition*> panelScripts;
    std::vector<PieceDefinition*> pieceScripts;
    // Per cell, top row first, left to right: index (boardHeight - 1 - y) * boardWidth + x.
    std::vector<int> pieceArray;
    std::vector<int> colorArray;
    std::vector<WeightedLayout> colorWeight;
    std::vector<std::vector<bool>> isManual;
    int totalWeight = 0;
    int selected = 0;
    int addedWeight = 0;
    bool randomOnStart = false;
    std::vector<PanelLimit> randomPanelLimit;
    std::vector<int> randomPanelCount;
    // Column by column: index x * boardHeight + y.
    std::vector<int> panelArray;
    std::vector<int> pStrength;

    void layOutBoard() override {
        setupGamePanels();
        setupGamePieces();
    }
    void setupGamePanels();
    void setupGamePieces();
    void postPrestartMatch();
    bool findPrematches(int xPos, int yPos);
    void randomize();
    int generateNumber();
};

} // namespace orchard
