#include "level/MissionCounter.h"

#include "level/WinningConditions.h"
#include "platform/Engine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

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

namespace {

// The counter looks every frame and its count seldom moves: a text already showing is left as it
// is rather than made again.
void showText(std::string& shown, std::string_view prefix, std::string_view digits) {
    if (shown.size() != prefix.size() + digits.size() || !shown.starts_with(prefix) ||
        !shown.ends_with(digits)) {
        shown.assign(prefix);
        shown.append(digits);
    }
}

} // namespace

void MissionCounter::show(const MissionCount& shown) {
    const int caught = shown.total - shown.left;
    const int step =
        shown.total > 0 ? static_cast<int>(std::lround(static_cast<double>(caught) * ringSteps / shown.total))
                        : 0;
    if (SpriteRenderer* art = ring.get()) {
        char digits[16];
        const int length = std::snprintf(digits, sizeof digits, "%02d", step);
        showText(art->sprite, ringArt, std::string_view(digits, static_cast<size_t>(length)));
    }
    if (TextMesh* words = toCatch.get()) {
        char digits[16];
        const char* end =
            shown.done() ? digits : std::to_chars(digits, digits + sizeof digits, shown.left).ptr;
        showText(words->text, {}, std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    if (GameObject* mark = doneMark.get(); mark && shown.done()) {
        mark->setActive(true);
    }
}

} // namespace orchard
