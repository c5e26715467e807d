#pragma once

#include "engine/GameEvents.h"
#include "meta/MusicControll.h"
#include "platform/Component.h"

#include <string>

namespace orchard {

// The sounds of the board: plays the game's clip for each thing the rules tell, through the game's
// one sound player.
class BoardSounds : public Component {
public:
    void awake() override;
    void onDestroy() override;

private:
    void hear(const GameEvent& event);
    void play(std::string MusicControll::*clip);
    void playCombined(const std::string& pair);
    void playCombo(int combo);
    void playBooster(const GameEvent& event);

    GameEvents::SubscriptionId subscription = 0;
};

} // namespace orchard
