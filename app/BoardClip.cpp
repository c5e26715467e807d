/*
 * Works out the board's rectangle on screen and tells which renderers belong inside it. The two
 * answers are independent and nothing is stored, so the rectangle follows the board's present
 * position and scale each time it is asked for.
 */
#include "app/BoardClip.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/PieceTracker.h"
#include "engine/ThrownFruit.h"
#include "platform/Visuals.h"

#include <cmath>

namespace orchard {

namespace {

// The board's frame stands this far round its cells, in cells: a piece swinging in a hint or
// landing with a bounce may lean into it.
constexpr float rim = 0.1f;

} // namespace

std::optional<SDL_Rect> BoardClip::onScreen(Engine& engine, const WorldView& view) {
    const GameManager* manager = BrixUtils::gm(engine);
    if (!manager || !manager->gameObject().activeInHierarchy()) {
        return std::nullopt;
    }
    const Transform& board = manager->transform();
    const Vec3 scale = board.lossyScale();
    const Vec3 centre = board.position();
    // A board 8 cells wide reaches 4 + 0.1 cells to each side of its centre. The absolute value
    // keeps left and right in order if the board is mirrored by a negative scale.
    const float halfWidth =
        (static_cast<float>(manager->boardWidth) * 0.5f + rim) * manager->size * std::fabs(scale.x);
    const float halfHeight =
        (static_cast<float>(manager->boardHeight) * 0.5f + rim) * manager->size * std::fabs(scale.y);
    const Vec3 topLeft = view.toScreen({centre.x - halfWidth, centre.y + halfHeight, 0.f});
    const Vec3 bottomRight = view.toScreen({centre.x + halfWidth, centre.y - halfHeight, 0.f});
    const int left = static_cast<int>(std::lround(topLeft.x));
    const int top = static_cast<int>(std::lround(topLeft.y));
    // Each edge is rounded by itself and the side taken from the difference: edges at 10.4 and
    // 20.6 give 10 and 21, a width of 11, where rounding the length of 10.2 would lose a column.
    return SDL_Rect{left, top, static_cast<int>(std::lround(bottomRight.x)) - left,
                    static_cast<int>(std::lround(bottomRight.y)) - top};
}

bool BoardClip::holds(const Renderer& renderer) {
    for (const GameObject* object = &renderer.gameObject(); object; object = object->parent()) {
        // The nearest object with a tracker decides, starting from the renderer's own, so parts
        // hung below a piece share its answer. With no tracker up to the root, the renderer is not
        // clipped.
        if (object->getComponent<PieceTracker>()) {
            return !ThrownFruit::isThrown(*object);
        }
    }
    return false;
}

} // namespace orchard
