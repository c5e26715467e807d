#pragma once

#include "platform/Visuals.h"
#include "platform/Weak.h"

namespace orchard {

class GameManager;
class GameObject;
class VisualManager;
class WinningConditions;

// The level's class-wide references and the helpers that fit a visual into a cell.
// The references are handles: after the level scene is gone they read as null.
class BrixUtils {
public:
    static constexpr const char* gmPanelName = "GameManagerPanel";
    static constexpr const char* panelPoolName = "Panels";
    static constexpr const char* piecePoolName = "Pieces";
    static constexpr const char* particlePoolName = "Particles";

    static GameManager* gm() { return gmRef().get(); }
    static WinningConditions* wc() { return wcRef().get(); }
    static VisualManager* vm() { return vmRef().get(); }
    static bool isPooling();
    static void registerLevel(GameManager& gameManager, WinningConditions* winning, VisualManager* visuals);

    static Bounds findObjectBounds(GameObject& object);
    static void autoScaleRatio(GameObject& object, float ratio);
    static void autoScale(GameObject& object) { autoScaleRatio(object, 1.f); }
    static void autoScalePadded(GameObject& object);
    static void autoScaleHexagon(GameObject& object) { autoScaleRatio(object, 1.156f); }

private:
    static Weak<GameManager>& gmRef();
    static Weak<WinningConditions>& wcRef();
    static Weak<VisualManager>& vmRef();
};

} // namespace orchard
