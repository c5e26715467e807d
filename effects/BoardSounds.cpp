#include "effects/BoardSounds.h"

#include "platform/Engine.h"

#include <algorithm>
#include <string>

namespace orchard {

void BoardSounds::awake() {
    subscription = GameEvents::of(engine()).subscribe([this](const GameEvent& event) { hear(event); });
}

void BoardSounds::onDestroy() {
    GameEvents::of(engine()).unsubscribe(subscription);
}

void BoardSounds::hear(const GameEvent& event) {
    switch (event.type) {
    case GameEventType::swapStarted:
        play(&MusicControll::switchSoundFx);
        break;
    case GameEventType::swapBack:
        play(&MusicControll::badMoveSoundFx);
        break;
    case GameEventType::match:
    case GameEventType::landed:
        play(&MusicControll::dropSoundFx);
        break;
    case GameEventType::lineFired:
        play(&MusicControll::horizontal);
        break;
    case GameEventType::blast:
        play(&MusicControll::bombSoundFx);
        break;
    case GameEventType::fiveFired:
        play(&MusicControll::matchFiveSoundFx);
        break;
    case GameEventType::specialsCombined:
        playCombined(event.kind);
        break;
    case GameEventType::leftoverConverted:
        play(&MusicControll::convertingSpecialFx);
        break;
    case GameEventType::wormCollected:
        play(&MusicControll::treasureCollectedFx);
        break;
    case GameEventType::resultShown:
        play(event.won ? &MusicControll::winner : &MusicControll::gameover);
        break;
    case GameEventType::basketEarned:
        play(&MusicControll::AddBasket);
        break;
    case GameEventType::booster:
        playBooster(event);
        break;
    case GameEventType::basketsLow:
        play(&MusicControll::basketsLowFx);
        break;
    case GameEventType::move:
    case GameEventType::special:
    case GameEventType::score:
    case GameEventType::destroy:
    case GameEventType::panelHit:
    case GameEventType::hint:
    case GameEventType::stabilize:
    case GameEventType::noMoreMoves:
    case GameEventType::reshuffle:
    case GameEventType::caught:
    case GameEventType::fruitBomb:
    case GameEventType::levelEnd:
    case GameEventType::gameOver:
    case GameEventType::fruitThrown:
    case GameEventType::basketsWon:
    case GameEventType::purchase:
    case GameEventType::purchaseCredited:
    case GameEventType::spinPrize:
    case GameEventType::combo:
        playCombo(event.combo);
        break;
    case GameEventType::lineCrossed:
    case GameEventType::fiveFlight:
    case GameEventType::specialDressed:
    case GameEventType::lineConverted:
    case GameEventType::panelStruck:
        break;
    }
}

// Line pieces swapped together, or with a bomb, sound like a line; a five swapped with a line
// piece has its own sound, and with a bomb it sounds like a bomb.
void BoardSounds::playCombined(const std::string& pair) {
    if (pair == combinedLines || pair == combinedBombLine) {
        play(&MusicControll::horizontal);
    } else if (pair == combinedFiveLine) {
        play(&MusicControll::specialMatchSoundFx);
    } else if (pair == combinedFiveBomb) {
        play(&MusicControll::bombSoundFx);
    }
}

// A booster the cell cannot take sounds like a refused swap; the medicine bottle's change of
// piece sounds like any other piece turning special.
void BoardSounds::playBooster(const GameEvent& event) {
    if (!event.accepted) {
        play(&MusicControll::badMoveSoundFx);
    } else if (event.kind == "binhthuoc") {
        play(&MusicControll::convertingSpecialFx);
    }
}

// Each step of a chain pops higher than the last, up to the longest chain that has a clip of its own.
void BoardSounds::playCombo(int combo) {
    constexpr int firstChain = 2;
    constexpr int longestChain = 6;
    if (combo < firstChain) {
        return;
    }
    MusicControll& sound = MusicControll::instance(scene());
    if (!sound.comboSoundFx.empty()) {
        sound.MakeSound(sound.comboSoundFx + std::to_string(std::min(combo, longestChain)));
    }
}

void BoardSounds::play(std::string MusicControll::*clip) {
    MusicControll& sound = MusicControll::instance(scene());
    sound.MakeSound(sound.*clip);
}

} // namespace orchard
