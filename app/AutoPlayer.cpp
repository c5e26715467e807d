/*
 * Finds a move on the board and performs it as pointer input through the InputMapper. Each step
 * first deals with an open lesson, then waits for the board, then searches the cells. Both parts
 * count down the same waitFrames, which is measured in calls to step and not in time.
 */
#include "app/AutoPlayer.h"

#include "app/InputMapper.h"
#include "app/WorldView.h"
#include "engine/BoardPanel.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "meta/TutorialScripts.h"
#include "platform/Engine.h"

namespace orchard {

// A lesson over the board is closed first, with a tap on its close button as a player would.
bool AutoPlayer::closeLesson() {
    auto* lesson = engine.activeScene().findComponent<TutorialScripts>();
    GameObject* close = lesson && lesson->isShowing() ? lesson->ButtonClose.get() : nullptr;
    // While the wait runs this still returns true, which keeps step from moving pieces under the
    // lesson.
    if (!close || --waitFrames > 0) {
        return close != nullptr;
    }
    waitFrames = 30;
    const Vec3 at = WorldView::of(engine).toScreen(close->transform.position());
    input.pressAt(at.x, at.y);
    input.releaseAt(at.x, at.y);
    return true;
}

void AutoPlayer::step() {
    if (closeLesson()) {
        return;
    }
    GameManager* gm = BrixUtils::gm(engine);
    // The countdown stands last so that only calls with a settled, active board use it up. At 45,
    // the 45th such call searches again, whether or not the last search found a move.
    if (!gm || gm->gameState != GameState::GameActive || !gm->checkedPossibleMove || --waitFrames > 0) {
        return;
    }
    waitFrames = 45;
    const struct {
        int dx, dy;
        Check arrival;
    } moves[] = {{0, 1, Check::UP}, {0, -1, Check::DOWN}, {-1, 0, Check::LEFT}, {1, 0, Check::RIGHT}};
    for (const auto& cell : gm->cells()) {
        if (!cell->isFilled() || !cell->panel->isSwitchable() || cell->pd()->isSpecial) {
            continue;
        }
        for (const auto& move : moves) {
            const int x = cell->x() + move.dx;
            const int y = cell->y() + move.dy;
            if (!gm->isInside(x, y) || !gm->iBoard(x, y).panel->isSwitchable()) {
                continue;
            }
            // Only the dragged piece is tested at its new place. A swap that helps the neighbour
            // instead turns up when the loop reaches the neighbour's own cell.
            if (gm->checkThisPosition(&gm->iBoard(x, y), cell->piece()->slotNum, move.arrival)) {
                const WorldView view = WorldView::of(engine);
                const Vec3 from = view.toScreen(cell->position);
                const Vec3 to = view.toScreen(gm->iBoard(x, y).position);
                input.pressAt(from.x, from.y);
                input.moveTo(to.x, to.y);
                input.releaseAt(to.x, to.y);
                return;
            }
        }
    }
}

} // namespace orchard
