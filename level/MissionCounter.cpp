#include "level/MissionCounter.h"

#include "level/WinningConditions.h"
#include "platform/Engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace orchard {

// The item's count is the one at its place in the goal's lists; an item outside them (a fruit
// without an icon) shows no count at all. The item keeps its place for the whole level, so the
// lists are searched only when that place holds another item.
const MissionCount* MissionCounter::count() {
    const WinningConditions* goal = WinningConditions::of(engine());
    if (!goal) {
        return nullptr;
    }
    const size_t items = std::min(goal->ListQuaMission.size(), goal->missions.size());
    if (place < items && goal->ListQuaMission[place].get() == &gameObject()) {
        return &goal->missions[place];
    }
    for (size_t item = 0; item < items; ++item) {
        if (goal->ListQuaMission[item].get() == &gameObject()) {
            place = item;
            return &goal->missions[item];
        }
    }
    return nullptr;
}

void MissionCounter::update() {
    const MissionCount* counted = count();
    const Shown now =
        counted ? Shown{.counted = true, .left = counted->left, .total = counted->total} : Shown{};
    if (now == shown) {
        return;
    }
    shown = now;
    if (counted) {
        show(*counted);
    } else {
        showNoCount();
    }
}

void MissionCounter::showNoCount() {
    if (SpriteRenderer* art = ring.get()) {
        art->gameObject().setActive(false);
    }
    if (TextMesh* words = toCatch.get()) {
        words->text.clear();
    }
}

namespace {

// The step as "%02d" writes it: one digit gets a leading zero, anything else is written as it is.
std::string_view twoDigits(int step, char (&digits)[16]) {
    if (step >= 0 && step < 10) {
        digits[0] = '0';
        digits[1] = static_cast<char>('0' + step);
        return {digits, 2};
    }
    const char* end = std::to_chars(digits, digits + sizeof digits, step).ptr;
    return {digits, static_cast<size_t>(end - digits)};
}

} // namespace

void MissionCounter::show(const MissionCount& mission) {
    const int caught = mission.total - mission.left;
    const int step =
        mission.total > 0
            ? static_cast<int>(std::lround(static_cast<double>(caught) * ringSteps / mission.total))
            : 0;
    if (SpriteRenderer* art = ring.get()) {
        char digits[16];
        art->sprite.assign(ringArt).append(twoDigits(step, digits));
    }
    if (TextMesh* words = toCatch.get()) {
        char digits[16];
        const char* end =
            mission.done() ? digits : std::to_chars(digits, digits + sizeof digits, mission.left).ptr;
        words->text.assign(digits, static_cast<size_t>(end - digits));
    }
    if (GameObject* mark = doneMark.get(); mark && mission.done()) {
        mark->setActive(true);
    }
}

} // namespace orchard
