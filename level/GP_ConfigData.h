#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <array>
#include <string>
#include <vector>

namespace orchard {

class GameManager;
class PanelDefinition;
struct GP_ClassData;

// Applies a level file to the board and the goals: panels, limits, score thresholds, mission items.
class GP_ConfigData : public Component {
public:
    std::array<Weak<GameObject>, 2> typeMission;
    // Fruit icons by sprite path; an icon's name is the last part of its path.
    std::vector<std::string> lstSprite;
    std::vector<std::string> lstSpriteBug;
    std::string _objectSau;
    Weak<GameObject> _parentSau;
    Weak<TextMesh> scoreTarget1;
    Weak<TextMesh> scoreTarget2;
    // Mission items that fit side by side in the item-goal panel.
    int missionSlots = 4;

    // The level file has already been checked (parseLevelFile); `level` is the parsed record.
    void LoadJsonData(const GP_ClassData& level, GameManager& gm,
                      const std::vector<PanelDefinition*>& panelScripts);
    void SetupTypefruit(float maxType, float sizeObject, const GP_ClassData& data, int typeFruit);
};

} // namespace orchard
