#pragma once

#include "app/AppOptions.h"
#include "app/LocalAdService.h"
#include "platform/Engine.h"
#include "sim/ReplayFeeder.h"
#include "sim/ReplayRecorder.h"

#include <memory>
#include <optional>
#include <string>

namespace orchard {

// The game itself, ready to be drawn: an engine on this machine's files, saved data and sound,
// with its first scene loaded.
class GameSession {
public:
    explicit GameSession(const AppOptions& options, bool withSound = true);

    Engine& engine() { return game; }
    LocalAdService& adverts() { return *localAdverts; }
    // Steps the game and keeps the music in line with the player's switch.
    void step();
    void toggleMusic();
    void toggleSound();
    // Takes up the level offered in place of a refused one, as a tap on the notice does.
    void takeOffer();
    // The player pressed somewhere: during the end of a level, before its card stands, that asks
    // to hurry it on.
    void notePress();
    // How many times faster than real time the game should run now: the same frames, sooner.
    double speed();
    // A recorded level is being shown: its inputs stand in for the player's.
    bool isReplaying() const { return feeder != nullptr; }
    const Replay* replaying() const { return feeder ? &feeder->recording() : nullptr; }
    // Why the player's progress is not being saved, for the window to say; empty while it is.
    std::string saveProblem();

private:
    void keepRequestedLevel(const AppOptions& options);
    std::optional<Replay> readRecording(const std::string& path);
    void openFirstScene(const AppOptions& options);
    void playLevel(int level);
    void offerInsteadOfRefused();
    void showShop(const std::string& what);

    Engine game;
    // Owned by the engine; the window draws its placeholders.
    LocalAdService* localAdverts = nullptr;
    // The level to offer when a chosen one is refused: the last one that loaded, or the one the
    // player had chosen before this launch.
    int lastPlayable = 1;
    // The scene the session last looked at, to notice when another one loads.
    const Scene* shownScene = nullptr;
    // A press asked to hurry the end of the level in this scene.
    bool hurryAsked = false;
    // Why the store the game plays on cannot save at all (it could not be opened, or it refused
    // the chosen level); empty when it is the player's own file.
    std::string storeWhy;
    // Game time at which writes kept in memory are next tried again.
    double nextSaveRetry = 0.0;
    // Declared after the game, so the level being played is written before the game goes.
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayFeeder> feeder;
};

} // namespace orchard
