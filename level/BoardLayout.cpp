#include "level/BoardLayout.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/LineRuns.h"
#include "engine/PanelDefinition.h"
#include "engine/PieceDefinition.h"
#include "level/GP_ConfigData.h"
#include "level/SetUpListQua.h"
#include "platform/Engine.h"
#include "platform/Saturating.h"

namespace orchard {

namespace {

// Colour offsets are drawn from as many values as there can be fruits in play.
constexpr int colorOffsets = 9;
// Beyond this many checks the starting board is taken as it is.
constexpr int maxPrematchCalls = 9999;

template <class T> const T* entryAt(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

int valueAt(const std::vector<int>& list, int index) {
    const int* value = entryAt(list, index);
    return value ? *value : 0;
}

bool holdsPlainPiece(const Board& cell) {
    return cell.isFilled() && !cell.pd()->isSpecial;
}

bool hasStartingPiece(const Board& cell) {
    return cell.panel && cell.panel->pnd && cell.panel->pnd->hasStartingPiece;
}

bool isManualCell(const BoardLayout& layout, int x, int y) {
    const auto column = static_cast<size_t>(x);
    const auto row = static_cast<size_t>(y);
    return column < layout.isManual.size() && row < layout.isManual[column].size() &&
           layout.isManual[column][row];
}

// A colour is taken when the running total passes the draw; a draw equal to the full total
// takes none, and the piece keeps the colour it was created with.
void chooseWeightedColor(BoardLayout& layout, GamePiece& piece, const std::vector<int>& weights) {
    layout.totalWeight = 0;
    for (int l = 0; l < layout.gm->NumOfActiveType && static_cast<size_t>(l) < weights.size(); ++l) {
        layout.totalWeight = saturatingAdd(layout.totalWeight, weights[static_cast<size_t>(l)]);
    }
    layout.selected = layout.engine().random().fromOne(layout.totalWeight);
    layout.addedWeight = 0;
    for (size_t l = 0; l < weights.size(); ++l) {
        layout.addedWeight = saturatingAdd(layout.addedWeight, weights[l]);
        if (weights[l] >= 1 && layout.addedWeight > layout.selected) {
            piece.slotNum = static_cast<int>(l);
            return;
        }
    }
}

// Cell {x, y} at play index `index`: its preset special, then its preset or weighted colour.
void placeCell(BoardLayout& layout, int x, int y, int index, int colorOffset) {
    GameManager& gm = *layout.gm;
    Board& cell = gm.iBoard(x, y);
    std::vector<bool>::reference manual = layout.isManual[static_cast<size_t>(x)][static_cast<size_t>(y)];
    const int special = valueAt(layout.pieceArray, index);
    if (special != 0) {
        if (PieceDefinition* const* kind = entryAt(layout.pieceScripts, special); kind && *kind) {
            cell.setSpecialPiece(*kind);
        }
        manual = true;
    }
    const int preset = valueAt(layout.colorArray, index);
    if (preset != 0 && holdsPlainPiece(cell) && gm.NumOfActiveType > 0) {
        cell.piece()->slotNum = (preset + colorOffset) % gm.NumOfActiveType;
        manual = true;
        return;
    }
    const WeightedLayout* weighted = entryAt(layout.colorWeight, index);
    if (holdsPlainPiece(cell) && weighted && weighted->useWeights) {
        chooseWeightedColor(layout, *cell.piece(), weighted->weights);
        manual = true;
    }
}

// The farthest of the line's first three cells that may hold a piece and was not laid out by hand;
// the cell itself when neither of the other two will do.
Board& pickRecolored(const BoardLayout& layout, int x, int y, int dx, int dy) {
    GameManager& gm = *layout.gm;
    for (int step = 2; step >= 1; --step) {
        const int cx = x + step * dx;
        const int cy = y + step * dy;
        if (gm.isInside(cx, cy) && hasStartingPiece(gm.iBoard(cx, cy)) && !isManualCell(layout, cx, cy)) {
            return gm.iBoard(cx, cy);
        }
    }
    return gm.iBoard(x, y);
}

// The new colour may be the old one; the restarted scan then finds the line again.
void recolor(GameManager& gm, Board& cell) {
    cell.createObject(gm.pieceTypes.empty() ? nullptr : gm.pieceTypes[0], gm.ranType());
}

} // namespace

void BoardLayout::setupGamePanels() {
    if (randomOnStart) {
        randomize();
    }
    if (!gm) {
        gm = gameObject().getComponent<GameManager>();
    }
    // The fruit set reader has already loaded and checked the level file.
    auto* fruitSet = gameObject().getComponent<SetUpListQua>();
    if (!gm || !fruitSet || !fruitSet->level()) {
        engine().log().write("null file");
        return;
    }
    auto* config = scene().findComponent<GP_ConfigData>(true);
    if (!config) {
        engine().log().write("No GP_ConfigData to apply the level file");
        return;
    }
    config->LoadJsonData(*fruitSet->level(), *gm, panelScripts);
}

void BoardLayout::setupGamePieces() {
    if (!gm) {
        gm = gameObject().getComponent<GameManager>();
    }
    if (!gm) {
        return;
    }
    const int offset = engine().random().range(0, colorOffsets);
    isManual.assign(static_cast<size_t>(gm->boardWidth),
                    std::vector<bool>(static_cast<size_t>(gm->boardHeight)));
    for (int row = 0; row < gm->boardHeight; ++row) {
        const int y = gm->boardHeight - 1 - row;
        for (int x = 0; x < gm->boardWidth; ++x) {
            placeCell(*this, x, y, row * gm->boardWidth + x, offset);
        }
    }
    postPrestartMatch();
}

void BoardLayout::postPrestartMatch() {
    if (!gm || !gm->eliminatePreStartMatch || gm->NumOfActiveType <= 1 || gm->boardWidth <= 0 ||
        gm->boardHeight <= 0) {
        return;
    }
    int calls = 0;
    int x = 0;
    int y = 0;
    while (x < gm->boardWidth) {
        const bool changed = findPrematches(x, y);
        if (++calls > maxPrematchCalls) {
            engine().log().write("failed to eliminate pre-start match...");
            return;
        }
        if (changed) {
            x = 0;
            y = 0;
        } else if (++y >= gm->boardHeight) {
            y = 0;
            ++x;
        }
    }
}

bool BoardLayout::findPrematches(int xPos, int yPos) {
    Board& cell = gm->iBoard(xPos, yPos);
    const bool matchable = cell.isFilled() && cell.canBeMatched();
    if ((!matchable && !isManualCell(*this, xPos, yPos)) || !cell.piece()) {
        return false;
    }
    // Cells are visited in grid order, so every line is met at its first cell: looking towards the
    // top and the right is enough.
    const LinesThrough lines =
        linesThrough(*gm, xPos, yPos, cell.piece()->slotNum, {.bottom = false, .left = false});
    if (formsLine(lines.column)) {
        recolor(*gm, pickRecolored(*this, xPos, yPos, 0, 1));
        return true;
    }
    if (!formsLine(lines.row)) {
        return false;
    }
    recolor(*gm, pickRecolored(*this, xPos, yPos, 1, 0));
    return true;
}

void BoardLayout::randomize() {
    if (!gm) {
        gm = gameObject().getComponent<GameManager>();
    }
    if (!gm) {
        return;
    }
    randomPanelCount.assign(panelScripts.size(), 0);
    const auto cells = static_cast<size_t>(gm->boardWidth * gm->boardHeight);
    panelArray.resize(cells);
    pStrength.resize(cells);
    for (size_t position = 0; position < cells; ++position) {
        panelArray[position] = generateNumber();
        const PanelDefinition* const* kind = entryAt(panelScripts, panelArray[position]);
        pStrength[position] = kind && *kind ? (*kind)->defaultStrength : 0;
    }
}

// Most cells stay basic: another kind needs a second, even draw and room under its limit.
int BoardLayout::generateNumber() {
    const int kind = engine().random().range(0, static_cast<int>(panelScripts.size()));
    if (kind == 0 || engine().random().range(0, 2) != 0) {
        return 0;
    }
    const PanelLimit* limit = entryAt(randomPanelLimit, kind);
    if (!limit || static_cast<size_t>(kind) >= randomPanelCount.size() ||
        randomPanelCount[static_cast<size_t>(kind)] >= limit->randomLimit) {
        return 0;
    }
    randomPanelCount[static_cast<size_t>(kind)] += 1;
    return kind;
}

} // namespace orchard
