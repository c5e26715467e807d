#include "app/GameSession.h"

#include "app/SynthSound.h"
#include "meta/MusicControll.h"
#include "platform/native/NativeSetup.h"
#include "scenes/GameScenes.h"

#include <SDL.h>

namespace orchard {

namespace {

EngineConfig configFor(const AppOptions& options) {
    EngineConfig config;
    config.seed = options.seed ? *options.seed : SDL_GetPerformanceCounter();
    return config;
}

} // namespace

GameSession::GameSession(const AppOptions& options, bool withSound) : game(configFor(options)) {
    setUpNativeEngine(game, options.args);
    if (withSound) {
        if (auto sound = SynthSound::open(game.log())) {
            game.setSound(std::move(sound));
        }
    }
    if (options.level) {
        game.prefs().setInt("level", *options.level);
    } else if (game.prefs().getInt("level") < 1) {
        game.prefs().setInt("level", 1);
    }
    registerGame(game);
    game.loadSceneNow("GamePlay");
    if (MusicControll* player = MusicControll::musicControll(); player && player->isMusicOn) {
        game.sound().playMusic(player->musicBackground);
    }
}

void GameSession::step() {
    game.step();
}

void GameSession::toggleMusic() {
    if (MusicControll* player = MusicControll::musicControll()) {
        player->isMusicOn = !player->isMusicOn;
        if (player->isMusicOn) {
            game.sound().playMusic(player->musicBackground);
        } else {
            game.sound().pauseMusic();
        }
    }
}

void GameSession::toggleSound() {
    if (MusicControll* player = MusicControll::musicControll()) {
        player->isSoundOn = !player->isSoundOn;
    }
}

} // namespace orchard
