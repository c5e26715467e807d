#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Weak.h"

#include <string>

namespace orchard {

// The level's star gauge: a needle that turns with the score through one segment per star
// threshold, and three stars that light up, each with a punch, as the score enters their band.
class MoveLoadingControll : public Component {
public:
    // Scene settings.
    Weak<GameObject> Loading;
    Weak<GameObject> star1;
    Weak<GameObject> star2;
    Weak<GameObject> star3;
    std::string starComplete;

    // Needle angles in degrees at score 0 and at the three thresholds.
    float rotation0 = 16.f;
    float rotation1 = 54.f;
    float rotation2 = 110.f;
    float rotation3 = 165.f;
    // Score spans and angle spans of the three segments.
    int a1 = 0;
    int a2 = 0;
    int a3 = 0;
    float b1 = 0.f;
    float b2 = 0.f;
    float b3 = 0.f;
    bool checkStar1 = false;
    bool checkStar2 = false;
    bool checkStar3 = false;

    void start() override;
    void update() override;

private:
    void turnNeedle(float degrees);
    void lightStar(const Weak<GameObject>& star, bool& lit);
};

} // namespace orchard
