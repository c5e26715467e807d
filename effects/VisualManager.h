#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <string>

namespace orchard {

class Engine;
class GameManager;

// The templates the board is dressed with, and the score and moves texts.
class VisualManager : public Component {
public:
    std::string defaultSquareBackPanel;
    std::string defaultSquareBackPanel2;
    std::string defaultHexBackPanel;
    bool displayScoreHUD = true;
    std::string scoreHUD;
    Weak<TextMesh> scoreTxtObject2;
    Weak<TextMesh> scoreTxtObject1;
    Weak<TextMesh> movesTxtObject;
    Weak<GameObject> comboTxtObject;

    template <class V> void visitFields(V& v) { v("displayScoreHUD", displayScoreHUD); }

    // The level's dressing in this game, once the scene that builds the level has registered it.
    static VisualManager* of(Engine& engine);
    static void registerLevel(VisualManager& visuals);

    GameManager* gm() const;

    void start() override;
    Routine GUIUpdate();
    void txtUpdate();

private:
    struct Current {
        Weak<VisualManager> visuals;
    };
};

} // namespace orchard
