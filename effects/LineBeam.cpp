#include "effects/LineBeam.h"

#include "effects/Fade.h"
#include "effects/Timings.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "pieces/Timings.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orchard {

namespace {

// The cells of the beam's line, as the board lays them out along it.
struct Line {
    int cells = 0;
    // The centre of the first cell and the step to the next, along the line.
    float first = 0.f;
    float step = 0.f;
};

Line lineOf(GameManager& gm, bool vertical) {
    const Vec3 first = gm.getBoardPosition(0, 0);
    const Vec3 last = gm.getBoardPosition(gm.boardWidth - 1, gm.boardHeight - 1);
    Line line;
    line.cells = vertical ? gm.boardHeight : gm.boardWidth;
    line.first = vertical ? first.y : first.x;
    const float span = vertical ? last.y - first.y : last.x - first.x;
    line.step = line.cells > 1 ? span / static_cast<float>(line.cells - 1) : 0.f;
    return line;
}

// The cell of the line the beam starts from.
int cellAlong(const Line& line, Vec3 at, bool vertical) {
    if (line.step == 0.f) {
        return 0;
    }
    const float along = vertical ? at.y : at.x;
    return std::clamp(static_cast<int>(std::lround((along - line.first) / line.step)), 0, line.cells - 1);
}

} // namespace

void LineBeam::start() {
    GameManager* gm = BrixUtils::gm(engine());
    if (!gm || gm->boardWidth <= 0 || gm->boardHeight <= 0) {
        scene().destroy(gameObject());
        return;
    }
    const Line line = lineOf(*gm, vertical);
    const int from = cellAlong(line, transform().position(), vertical);
    const auto offset = [&](int cell) {
        const float distance = line.step * static_cast<float>(cell - from);
        return vertical ? Vec3{0.f, distance, 0.f} : Vec3{distance, 0.f, 0.f};
    };
    for (int cell = 0; cell < line.cells; ++cell) {
        lightCell(offset(cell), sweepStep * static_cast<float>(std::abs(cell - from)));
    }
    const int farthest = std::max(from, line.cells - 1 - from);
    for (int end : {0, line.cells - 1}) {
        if (end != from) {
            sendFront(offset(end), sweepStep * static_cast<float>(std::abs(end - from)));
        }
    }
    scene().destroy(gameObject(), sweepStep * static_cast<float>(farthest) + beamCellTime);
}

// Hidden until the front reaches it, then it flashes and fades. Only its opacity changes: the
// cells of the beam join edge to edge only at their own size.
void LineBeam::lightCell(Vec3 offset, float after) {
    GameObject* cell = scene().instantiate(cellTemplate, &gameObject());
    auto* picture = cell ? cell->getComponent<SpriteRenderer>() : nullptr;
    if (!picture) {
        return;
    }
    cell->transform.localPosition = offset;
    picture->color.a = 0.f;
    engine()
        .tweens()
        .value(*cell, 0.f, 1.f, beamCellTime,
               [shown = Component::weakOf(*picture)](float t) {
                   if (SpriteRenderer* each = shown.get()) {
                       const float fading = std::max(0.f, (t - beamFlashShare) / (1.f - beamFlashShare));
                       each->color.a = 1.f - fading * fading;
                   }
               })
        .ease(Ease::linear)
        .delay(after);
}

// The front ends on the last cell's centre, so even its glow stays on the board.
void LineBeam::sendFront(Vec3 to, float seconds) {
    GameObject* front = scene().instantiate(frontTemplate, &gameObject());
    if (!front) {
        return;
    }
    engine().tweens().moveLocal(*front, to, seconds).ease(Ease::linear);
    fadeOut(*front, seconds, beamFrontFadeTime);
}

} // namespace orchard
