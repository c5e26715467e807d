#pragma once

#include "effects/AnimType.h"
#include "effects/ScoreTexts.h"
#include "engine/GameEvents.h"
#include "platform/Component.h"
#include "platform/Vec.h"
#include "platform/Weak.h"

#include <optional>

namespace orchard {

class CustomAnimations;
class HUDPopUp;

// The effects of the board: what each thing the rules tell shows on the board, and the cells'
// score texts and the combo banner.
class BoardEffects : public Component {
public:
    void awake() override;
    void onDestroy() override;

    // The cell's score text; null outside the board or when its template is missing.
    HUDPopUp* scoreTextAt(int x, int y) const;

private:
    void see(const GameEvent& event);
    void playAt(animType type, const GameEvent& event);
    void showScore(const GameEvent& event);
    void showCombo(int combo);
    void sendFlight(const GameEvent& event);
    void showCombined(const GameEvent& event);
    GameObject* visualAt(int x, int y) const;
    void pulse(GameObject& shown, Vec3 base);
    void strike(const GameEvent& event);
    void punchSource();
    void shakeView(Vec3 strength, float seconds);

    GameEvents::SubscriptionId subscription = 0;
    CustomAnimations* animations = nullptr;
    ScoreTexts scoreTexts;
    // The basket source's own size, which every earned basket's punch starts from.
    std::optional<Vec3> sourceSize;
    // Where the camera stands when it is not shaking, which every shake starts from and ends on.
    std::optional<Vec3> viewHome;
};

} // namespace orchard
