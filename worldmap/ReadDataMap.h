#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vec.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <string>
#include <vector>

namespace orchard {

class Engine;
class MapScroller;
struct GP_ClassData;

// A level as the map shows it: its state and, once won, its stars.
struct ShownLevel {
    // 0 locked, 1 current, -1 completed, as the map progress says.
    int state = 0;
    int stars = 0;
};

// The world map's levels: numbers them, shows each as the map progress says, walks the avatar to
// the current level and fills the level popup from the chosen level's file.
class ReadDataMap : public Component {
public:
    int totalLevel = 0;
    // Filled at start: "LevelParent1", "LevelParent2", ... in order.
    std::vector<Weak<GameObject>> lstLevel;
    // [0] a playable level's button, [1] a locked one's.
    std::vector<std::string> lstSpriteButton;
    // A won level's button, and its stars earned and missed; empty keeps the playable look.
    std::string spriteCompleted;
    std::string spriteStar;
    std::string spriteStarEmpty;
    Weak<GameObject> Avatar;
    // The avatar stands this far above the level it is on.
    Vec3 avatarOffset;
    // The map's scroll, brought to the current level when the map opens.
    Weak<MapScroller> scroller;

    // One goal line of the popup: child 0 its count, child 1 its picture.
    std::string itemMission;
    Weak<GameObject> parentMission;
    // Fruit pictures, each named (its last path part) like the fruit in level files.
    std::vector<std::string> lstSprite;
    std::vector<std::string> lstSpriteBug;
    Weak<TextMesh> txtScore;
    Weak<TextMesh> txtLevel;
    // What the goal asks in words, and the moves or seconds given where no target score shows.
    Weak<TextMesh> txtGoal;
    Weak<TextMesh> txtLimit;
    std::vector<Weak<GameObject>> lstItemMission;
    int level = 0;

    // What each level shows, in map order, and the level (from 1) the avatar walks to.
    std::vector<ShownLevel> shown;
    int avatarLevel = 0;

    void start() override;
    // Fills the popup for the level whose button is called `name` ("Level7").
    void ReadMission(const std::string& name);
    void MoveAvatar(Vec3 position);

    // How many times a world map has opened in this game.
    static int& count(Engine& engine);

private:
    void buildLevelList();
    void checkMapProgress();
    void display();
    void showLevel(int index, int state, int stars);
    void showStars(GameObject& levelObject, int state, int stars);
    void placeAvatar(int index);
    void clearMissions();
    void describeGoal(const GP_ClassData& record);
    void showFruitGoals(const GP_ClassData& record);
    void showWormGoals(const GP_ClassData& record);
    GameObject* addMissionLine(const std::string& picture, int amount);
    std::string fruitSprite(const std::string& fruit) const;
};

} // namespace orchard
