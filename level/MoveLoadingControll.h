#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Weak.h"

#include <array>
#include <optional>
#include <string>

namespace orchard {

// The level's star gauge: a bar beside the score that fills as the score climbs, with a star on the
// notch of each threshold that lights, with a punch, once the fill reaches it. The fill glides
// after the score instead of jumping, so a big cascade reads as a surge.
class MoveLoadingControll : public Component {
public:
    // Scene settings: the fill, the three stars left to right, and the lit star's art.
    Weak<GameObject> Loading;
    Weak<GameObject> star1;
    Weak<GameObject> star2;
    Weak<GameObject> star3;
    std::string starComplete;
    // The fill's full length and where it starts, in the gauge's own units.
    float barLength = 2.2f;
    float barStart = -1.1f;
    // Each threshold's place along the bar, as a share of its length. The bands are equal whatever
    // the scores, so the first star always sits a third of the way along.
    std::array<float, 3> marks = {1.f / 3.f, 2.f / 3.f, 1.f};
    // The share of the gap between fill and score closed in a second; the fill snaps to the score
    // once it is this close.
    float catchUp = 5.f;
    float snap = 0.002f;
    bool checkStar1 = false;
    bool checkStar2 = false;
    bool checkStar3 = false;

    void start() override;
    void update() override;

    // The share of the bar filled now, and the share the score stands for.
    float filled() const { return shown; }
    float shareFor(long long score) const;

private:
    void glide(float target);
    void showFill();
    void lightStar(const Weak<GameObject>& star, bool& lit);

    float shown = 0.f;
    // The score the fill last came to rest on.
    std::optional<long long> settledAt;
    long long threshold1 = 0;
    long long threshold2 = 0;
    long long threshold3 = 0;
};

} // namespace orchard
