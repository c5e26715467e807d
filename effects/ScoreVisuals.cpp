/*
 * Shows scoring feedback by changing text and scale, with coroutines timing how long the combo
 * banner and a cell's gain stay up. Both are hidden through their scale and not destroyed, so the
 * same objects serve for later scores.
 */
#include "effects/ScoreVisuals.h"

#include "effects/Timings.h"

#include "platform/Engine.h"

#include <algorithm>
#include <string>

namespace orchard {

void ComboPopUp::start() {
    combotxt = gameObject().getComponent<TextMesh>();
    // The template's scale has to be read before it is zeroed, as both target sizes come from it.
    oriScale = transform().localScale;
    transform().localScale = {};
    newSize = oriScale * 1.5f;
}

// Restarted for every new combo value: a banner still growing or shrinking starts again from
// nothing, and the longer the chain, the larger it stands.
Routine ComboPopUp::displayCombo(int num) {
    TweenManager& tweens = engine().tweens();
    tweens.cancel(gameObject());
    transform().localScale = {};
    if (combotxt) {
        combotxt->text = "Combo\n" + std::to_string(num);
    }
    // A chain of 2 gives 1, a chain of 5 gives 1 + 0.1 * 3 = 1.3, and from 8 on it stays at 1.6.
    const float growth =
        1.f + comboGrowthPerMatch * static_cast<float>(std::clamp(num - 2, 0, comboGrowthLongest));
    tweens.scale(gameObject(), newSize * growth, comboGrowTime);
    co_await wait(comboGrowTime);
    tweens.scale(gameObject(), oriScale * growth, comboSettleTime);
    // This wait starts together with the settling tween, so 0.5 of its 1.0 second goes to
    // settling.
    co_await wait(comboHoldTime);
    transform().localScale = {};
}

void HUDPopUp::awake() {
    myLabel = gameObject().getComponent<TextMesh>();
    if (myLabel) {
        myLabel->text = "123456";
    }
    showSize = {0.1f, 0.1f, 0.1f};
    transform().localScale = hideSize;
}

void HUDPopUp::display(int score) {
    if (myLabel) {
        myLabel->text = "+" + std::to_string(score);
    }
    if (auto* animator = gameObject().getComponent<Animator>()) {
        animator->play("HubScorePopUp");
    }
    // A second gain during the display must drop the earlier wait, or that one would hide the new
    // text too soon.
    stopRoutine("showMe");
    startRoutine("showMe", showMe());
}

Routine HUDPopUp::showMe() {
    transform().localScale = showSize;
    co_await wait(cellScoreTime);
    transform().localScale = hideSize;
}

void NoMoreMoves::start() {
    const Vec3 current = transform().localScale;
    engine().tweens().scale(gameObject(), {2.f * current.x, 2.f * current.y, current.z}, noMoreMovesGrowTime);
}

} // namespace orchard
