#pragma once

#include "effects/AnimType.h"
#include "engine/Enums.h"
#include "platform/Component.h"
#include "platform/Vec.h"

#include <string>

namespace orchard {

class GameManager;
class GameObject;

// Plays the short effects of the level at a cell, as the table of effects in CustomAnimations.cpp
// says: each template is instantiated there and, for some effects, removed after a fixed time.
class CustomAnimations : public Component {
public:
    static constexpr const char* animPoolName = "Particles";

    std::string PieceDestroyEffect;
    std::string noMoreMoves;
    std::string horizontalAnim;
    std::string verticalAnim;
    std::string TRBLAnim;
    std::string TLBRAnim;
    std::string starAnim;
    std::string rainbowAnim;
    std::string growingEffect;
    std::string bombAnim;
    std::string bombx3Anim;
    std::string rockAnim;
    std::string lockAnim;
    std::string iceAnim;
    std::string shadedAnim;
    std::string convertingAnim;
    std::string treasureCollectedAnim;
    GameManager* gm = nullptr;

    void awake() override;
    void doAnim(animType type, int x, int y);
    void doAnim(animType type, const ArrayRef& arrayRef) { doAnim(type, arrayRef[0], arrayRef[1]); }
    GameObject* InstanceFiveEffect(const ArrayRef& arrayRef);

private:
    GameObject* playAt(const std::string& effect, Vec3 position, double removeAfter = 0.0);
    void playInOwnPlace(const std::string& effect);
    void playArrowCross(int x, int y);
};

} // namespace orchard
