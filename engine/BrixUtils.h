#pragma once

#include "platform/Visuals.h"
#include "platform/Weak.h"

namespace orchard {

class Engine;
class GameManager;
class GameObject;
class LevelGoal;

// The running level's references and the helpers that fit a visual into a cell. The references
// belong to one game (its engine) and are handles: after the level scene is gone they read as null.
class BrixUtils {
public:
    static constexpr const char* gmPanelName = "GameManagerPanel";
    static constexpr const char* panelPoolName = "Panels";
    static constexpr const char* piecePoolName = "Pieces";
    static constexpr const char* particlePoolName = "Particles";

    static GameManager* gm(Engine& engine) { return references(engine).gm.get(); }
    static LevelGoal* goal(Engine& engine) { return references(engine).goal.get(); }
    static bool isPooling(Engine& engine);
    static void registerLevel(GameManager& gameManager, LevelGoal* levelGoal);

    static Bounds findObjectBounds(GameObject& object);
    static void autoScaleRatio(GameObject& object, float ratio);
    static void autoScale(GameObject& object) { autoScaleRatio(object, 1.f); }
    static void autoScalePadded(GameObject& object);
    static void autoScaleHexagon(GameObject& object) { autoScaleRatio(object, 1.156f); }

private:
    struct LevelReferences {
        Weak<GameManager> gm;
        Weak<LevelGoal> goal;
    };
    static LevelReferences& references(Engine& engine);
};

} // namespace orchard
