/*
 * Builds the coloured lines that outline the board. Each drawingPass lets SetValues refresh the
 * cached corner frame when due, then adds red corner marks, green cells and blue padded tiles as
 * the GameManager's flags ask. Cell centres are measured from the frame's bottom left corner. The
 * frame can lag behind a moved or resized board until its next refresh, whereas the cell size and
 * board counts are read anew.
 */
#include "layout/VisualizedGrid.h"

#include "engine/GameManager.h"

namespace orchard {

namespace {

const Color red{1.f, 0.f, 0.f, 1.f};
const Color green{0.f, 1.f, 0.f, 1.f};
const Color blue{0.f, 0.f, 1.f, 1.f};

void wireBox(std::vector<VisualizedGrid::Line>& lines, Vec3 centre, Vec3 size, Color color) {
    const float w = size.x / 2.f;
    const float h = size.y / 2.f;
    const Vec3 corners[] = {{centre.x - w, centre.y - h, centre.z},
                            {centre.x + w, centre.y - h, centre.z},
                            {centre.x + w, centre.y + h, centre.z},
                            {centre.x - w, centre.y + h, centre.z}};
    // The corners run round the rectangle and the modulo joins the last to the first; listed in
    // another order, some lines would cut across it.
    for (int i = 0; i < 4; ++i) {
        lines.push_back({corners[i], corners[(i + 1) % 4], color});
    }
}

} // namespace

VisualizedGrid::VectorFrame VisualizedGrid::VectorFrame::Set(Vec2 topL, Vec2 topR, Vec2 bottomL, Vec2 bottomR,
                                                             float frameZ) {
    *this = VectorFrame(topL, topR, bottomL, bottomR, frameZ);
    // The caller gets a copy, so a change made to the result leaves this frame as it is.
    return *this;
}

Vec3 VisualizedGrid::VectorFrame::CalculatePosFromTopLeft(int x, int y, float step) const {
    const float h = step / 2.f;
    return {TopL.x + h + x * step, TopL.y - (h + y * step), z};
}

Vec3 VisualizedGrid::VectorFrame::CalculatePosFromBottomLeft(int x, int y, float step) const {
    // Half a step leads from the edge to the cell's centre: with 7 cells of size 1 centred on x =
    // 0 the left edge is -3.5, and cells 0 and 6 lie at -3 and 3.
    const float h = step / 2.f;
    return {BottomL.x + h + x * step, BottomL.y + h + y * step, z};
}

Vec3 VisualizedGrid::VectorFrame::CalculatePosFromBottomLeftHex(int x, int y, float step) const {
    const float h = step / 2.f;
    // Odd columns sink and even ones rise by a quarter step, which sets neighbouring columns half
    // a step apart.
    const float shift = x % 2 != 0 ? -0.25f * step : 0.25f * step;
    return {(BottomL.x + h + x * step) * 0.865f, BottomL.y + h + y * step + shift, z};
}

Vec3 VisualizedGrid::VectorFrame::CalculatePosFromTopRight(int x, int y, float step) const {
    const float h = step / 2.f;
    return {TopR.x - (h + x * step), TopR.y - (h + y * step), z};
}

Vec3 VisualizedGrid::VectorFrame::CalculatePosFromBottomRight(int x, int y, float step) const {
    const float h = step / 2.f;
    return {BottomR.x - (h + x * step), BottomR.y + h + y * step, z};
}

Vec3 VisualizedGrid::TileSize2D() const {
    return {gm->size, gm->size, 0.01f};
}

Vec3 VisualizedGrid::TileSize2DPadded() const {
    const float padded = gm->size * (1.f - gm->paddingPercentage / 100.f);
    return {padded, padded, 0.01f};
}

Vec3 VisualizedGrid::operator()(int x, int y) const {
    return Corners.CalculatePosFromBottomLeft(x, y, gm->size);
}

void VisualizedGrid::SetValues() {
    // With a refreshRate of 7, six calls return here and the seventh recomputes the corners and
    // restarts the count.
    if (++internalTimer < refreshRate) {
        return;
    }
    internalTimer = 0;
    const Vec3 c = gm->transform().position();
    const float w = gm->size * gm->boardWidth * 0.5f;
    const float v = gm->size * gm->boardHeight * 0.5f;
    Corners.Set({c.x - w, c.y + v}, {c.x + w, c.y + v}, {c.x - w, c.y - v}, {c.x + w, c.y - v}, c.z);
}

std::vector<VisualizedGrid::Line> VisualizedGrid::drawingPass() {
    std::vector<Line> lines;
    // SetValues, the tile sizes and operator() read gm unchecked, so this test has to come before
    // them.
    if (!gm) {
        return lines;
    }
    SetValues();
    if (gm->showCorners) {
        const float z = Corners.z - 0.5f;
        const float s = gm->size;
        // dx and dy are signs that point both arms into the board, each arm one cell long.
        auto corner = [&](Vec2 at, float dx, float dy) {
            lines.push_back({{at.x, at.y, z}, {at.x + dx * s, at.y, z}, red});
            lines.push_back({{at.x, at.y, z}, {at.x, at.y + dy * s, z}, red});
        };
        corner(Corners.TopL, 1.f, -1.f);
        corner(Corners.TopR, -1.f, -1.f);
        corner(Corners.BottomL, 1.f, 1.f);
        corner(Corners.BottomR, -1.f, 1.f);
    }
    if (gm->showGrid || gm->showPaddedTile) {
        for (int x = 0; x < gm->boardWidth; ++x) {
            for (int y = 0; y < gm->boardHeight; ++y) {
                if (gm->showGrid) {
                    wireBox(lines, (*this)(x, y), TileSize2D(), green);
                }
                if (gm->showPaddedTile) {
                    wireBox(lines, (*this)(x, y), TileSize2DPadded(), blue);
                }
            }
        }
    }
    return lines;
}

} // namespace orchard
