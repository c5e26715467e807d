#pragma once

#include "platform/Component.h"
#include "platform/Weak.h"

#include <string>

namespace orchard {

class Engine;
class Scene;

// The one sound player of a game: plays every one-shot sound and carries the background music.
// Clips are named; an empty name is a clip that is not set.
class MusicControll : public Component {
public:
    std::string ButtonClick = "ButtonClick";
    std::string winner = "winner";
    std::string gameover = "gameover";
    std::string AddBasket = "AddBasket";
    // The last baskets of a level are going.
    std::string basketsLowFx = "basketsLow";
    std::string switchSoundFx = "switch";
    std::string badMoveSoundFx = "badMove";
    std::string dropSoundFx = "drop";
    std::string horizontal = "horizontal";
    std::string bombSoundFx = "bomb";
    std::string matchFiveSoundFx = "matchFive";
    std::string specialMatchSoundFx = "specialMatch";
    std::string convertingSpecialFx = "convertingSpecial";
    std::string treasureCollectedFx = "treasureCollected";
    std::string matchSoundFx = "match";
    // A chain's pop: this name followed by the chain's length, 2 to 6.
    std::string comboSoundFx = "combo";
    std::string musicBackground = "music";

    bool isSoundOn = true;
    bool isMusicOn = true;
    bool firstTime = true;

    static MusicControll* musicControll(Engine& engine) { return current(engine).get(); }
    // The game's sound player, made in this scene when none exists yet.
    static MusicControll& instance(Scene& scene);

    void awake() override;
    void MakeSound(const std::string& clip);

private:
    struct Current {
        Weak<MusicControll> player;
    };
    static Weak<MusicControll>& current(Engine& engine);
};

} // namespace orchard
