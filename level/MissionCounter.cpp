#include "level/MissionCounter.h"

#include "level/WinningConditions.h"
#include "platform/Engine.h"

#include <charconv>
#include <cmath>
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

// The step as "%02d" writes it, without the cost of formatting every frame: one digit gets a
// leading zero, anything else is written as it is.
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

void MissionCounter::show(const MissionCount& shown) {
    const int caught = shown.total - shown.left;
    const int step =
        shown.total > 0 ? static_cast<int>(std::lround(static_cast<double>(caught) * ringSteps / shown.total))
                        : 0;
    if (SpriteRenderer* art = ring.get()) {
        char digits[16];
        showText(art->sprite, ringArt, twoDigits(step, digits));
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
