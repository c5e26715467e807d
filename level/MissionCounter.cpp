#include "level/MissionCounter.h"

#include "level/WinningConditions.h"
#include "platform/Engine.h"

#include <cmath>
#include <cstdio>

namespace orchard {

// The item's count is the one at its place in the goal's lists; an item outside them (a fruit
// without an icon) shows no count at all.
const MissionCount* MissionCounter::count() const {
    const WinningConditions* goal = WinningConditions::of(engine());
    if (!goal) {
        return nullptr;
    }
    for (size_t item = 0; item < goal->ListQuaMission.size() && item < goal->missions.size(); ++item) {
        if (goal->ListQuaMission[item].get() == &gameObject()) {
            return &goal->missions[item];
        }
    }
    return nullptr;
}

void MissionCounter::update() {
    if (const MissionCount* shown = count()) {
        show(*shown);
        return;
    }
    if (SpriteRenderer* art = ring.get()) {
        art->gameObject().setActive(false);
    }
    if (TextMesh* words = toCatch.get()) {
        words->text.clear();
    }
}

void MissionCounter::show(const MissionCount& shown) {
    const int caught = shown.total - shown.left;
    const int step =
        shown.total > 0 ? static_cast<int>(std::lround(static_cast<double>(caught) * ringSteps / shown.total))
                        : 0;
    if (SpriteRenderer* art = ring.get()) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", step);
        art->sprite = ringArt + digits;
    }
    if (TextMesh* words = toCatch.get()) {
        words->text = shown.done() ? "" : std::to_string(shown.left);
    }
    if (GameObject* mark = doneMark.get(); mark && shown.done()) {
        mark->setActive(true);
    }
}

} // namespace orchard
