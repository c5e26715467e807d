#include "scenes/CheckerTile.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

#include <cmath>

namespace orchard {

namespace {

// The cell's column or row from the tile's place on the board, which is centred on the board.
long cellIndex(float local, float size, int cells) {
    return std::lround(local / size + 0.5f * static_cast<float>(cells - 1));
}

} // namespace

void CheckerTile::start() {
    const GameManager* manager = BrixUtils::gm(engine());
    auto* picture = gameObject().getComponent<SpriteRenderer>();
    if (!manager || !picture || manager->size <= 0.f) {
        return;
    }
    const Vec3 at = transform().localPosition;
    const long x = cellIndex(at.x, manager->size, manager->boardWidth);
    const long y = cellIndex(at.y, manager->size, manager->boardHeight);
    if ((x + y) % 2 != 0) {
        picture->sprite = otherShade;
    }
}

} // namespace orchard
