#pragma once

#include "engine/PieceDefinition.h"

namespace orchard {

// The ordinary fruit. Optionally refills by colour weights.
class NormalPiece : public PieceDefinition {
public:
    // Enough for any mix of colours; nine of them still add up within an int.
    static constexpr int maxWeight = 1000000;
    bool weightedSpawn = false;
    std::vector<int> weights;
    int totalWeight = 0;
    int selected = 0;
    int addedWeight = 0;

    template <class V> void visitFields(V& v) {
        PieceDefinition::visitFields(v);
        v("weightedSpawn", weightedSpawn);
        v("weights", weights);
    }

    const char* kindName() const override { return "NormalPiece"; }
    void start() override;
    bool matchConditions(int xPos, int yPos, BoardList& linkedCubesX, BoardList& linkedCubesY,
                         BoardList& linkedCubesTRBL, BoardList& linkedCubesTLBR) override;
    bool performPower(const ArrayRef& arrayRef) override;
    bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                      PieceDefinition* pdSub) override;
    using PieceDefinition::powerMatched;
    PieceDefinition* chanceToSpawnThis(int x, int y) override;
    int skinToUseDuringSpawn(int x, int y) override;
};

} // namespace orchard
