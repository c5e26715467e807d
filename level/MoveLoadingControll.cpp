#include "level/MoveLoadingControll.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "level/Timings.h"
#include "level/WinningConditions.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {

// The bands' shares add up to a mark only to within rounding.
constexpr float markTolerance = 1e-5f;

// How far a score has come from `from` towards `to`, from 0 to 1; a band without a span counts as
// crossed the moment its start is.
float through(long long score, long long from, long long to) {
    if (to <= from) {
        return score >= from ? 1.f : 0.f;
    }
    return std::clamp(static_cast<float>(score - from) / static_cast<float>(to - from), 0.f, 1.f);
}

} // namespace

void MoveLoadingControll::start() {
    if (WinningConditions* goal = WinningConditions::of(engine())) {
        threshold1 = goal->scoreToReach;
        threshold2 = goal->scoreMilestone2;
        threshold3 = goal->scoreMilestone3;
    }
    showFill();
}

float MoveLoadingControll::shareFor(long long score) const {
    const float bands[] = {through(score, 0, threshold1), through(score, threshold1, threshold2),
                           through(score, threshold2, threshold3)};
    float share = 0.f;
    float from = 0.f;
    for (size_t band = 0; band < marks.size(); ++band) {
        share += (marks[band] - from) * bands[band];
        from = marks[band];
    }
    return share;
}

void MoveLoadingControll::update() {
    const GameManager* gm = BrixUtils::gm(engine());
    if (!gm) {
        return;
    }
    // A fill that has reached its score stands still, stars and all, until the score moves.
    if (settledAt == gm->score) {
        return;
    }
    const float target = shareFor(gm->score);
    glide(target);
    showFill();
    settledAt = shown == target ? std::optional<long long>(gm->score) : std::nullopt;
    bool* lit[] = {&checkStar1, &checkStar2, &checkStar3};
    const Weak<GameObject>* stars[] = {&star1, &star2, &star3};
    for (size_t i = 0; i < marks.size(); ++i) {
        if (!*lit[i] && shown + markTolerance >= marks[i]) {
            lightStar(*stars[i], *lit[i]);
        }
    }
}

void MoveLoadingControll::glide(float target) {
    const float step = std::min(1.f, catchUp * static_cast<float>(engine().clock().step()));
    shown += (target - shown) * step;
    if (std::abs(target - shown) < snap) {
        shown = target;
    }
}

// The fill grows from the bar's left end; with nothing to show it is not drawn at all.
void MoveLoadingControll::showFill() {
    GameObject* fill = Loading.get();
    auto* art = fill ? fill->getComponent<SpriteRenderer>() : nullptr;
    if (!art) {
        return;
    }
    art->width = barLength * shown;
    fill->transform.localPosition.x = barStart + art->width * 0.5f;
    art->color.a = shown > 0.f ? 1.f : 0.f;
}

void MoveLoadingControll::lightStar(const Weak<GameObject>& star, bool& lit) {
    lit = true;
    GameObject* shownStar = star.get();
    if (!shownStar) {
        return;
    }
    if (auto* sprite = shownStar->getComponent<SpriteRenderer>()) {
        sprite->sprite = starComplete;
    }
    engine().tweens().punchScale(*shownStar, {0.5f, 0.5f, 0.f}, gaugeStarPunchTime);
}

} // namespace orchard
