#include "level/MoveLoadingControll.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "level/Timings.h"
#include "level/WinningConditions.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

namespace orchard {

namespace {

// The needle's angle along one segment; a segment without a score span has no slope and leaves
// the needle where it was.
bool segmentAngle(float from, float angleSpan, int scoreSpan, long long scoreIn, float& angle) {
    if (scoreSpan <= 0) {
        return false;
    }
    angle = from + (angleSpan / static_cast<float>(scoreSpan)) * static_cast<float>(scoreIn);
    return true;
}

} // namespace

void MoveLoadingControll::start() {
    turnNeedle(rotation1);
    if (WinningConditions* goal = WinningConditions::of(engine())) {
        a1 = goal->scoreToReach;
        a2 = goal->scoreMilestone2 - goal->scoreToReach;
        a3 = goal->scoreMilestone3 - goal->scoreMilestone2;
    }
    b1 = rotation1 - rotation0;
    b2 = rotation2 - rotation1;
    b3 = rotation3 - rotation2;
}

// At exactly the second threshold, and past the third, no segment applies: the needle stays.
void MoveLoadingControll::update() {
    GameManager* gm = BrixUtils::gm(engine());
    WinningConditions* goal = WinningConditions::of(engine());
    if (!gm || !goal) {
        return;
    }
    const long long s = gm->score;
    const long long r = goal->scoreToReach;
    const long long m2 = goal->scoreMilestone2;
    const long long m3 = goal->scoreMilestone3;
    float angle = 0.f;
    if (s <= r && segmentAngle(rotation0, b1, a1, s, angle)) {
        turnNeedle(angle);
    }
    if (r < s && s < m2 && segmentAngle(rotation1, b2, a2, s - r, angle)) {
        turnNeedle(angle);
    }
    if (m2 < s && s <= m3 && segmentAngle(rotation2, b3, a3, s - m2, angle)) {
        turnNeedle(angle);
    }
    // A star lights only while the score lies in its own band: a jump past a band skips its star.
    if (r <= s && s < m2 && !checkStar1) {
        lightStar(star1, checkStar1);
    }
    if (m2 <= s && s < m3 && !checkStar2) {
        lightStar(star2, checkStar2);
    }
    if (s >= m3 && !checkStar3) {
        lightStar(star3, checkStar3);
    }
}

void MoveLoadingControll::turnNeedle(float degrees) {
    if (GameObject* needle = Loading.get()) {
        needle->transform.setRotation(degrees);
    }
}

void MoveLoadingControll::lightStar(const Weak<GameObject>& star, bool& lit) {
    lit = true;
    GameObject* shown = star.get();
    if (!shown) {
        return;
    }
    if (auto* sprite = shown->getComponent<SpriteRenderer>()) {
        sprite->sprite = starComplete;
    }
    engine().tweens().punchScale(*shown, {0.5f, 0.5f, 0.f}, gaugeStarPunchTime);
}

} // namespace orchard
