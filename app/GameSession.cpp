#include "app/GameSession.h"

#include "app/SynthSound.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "level/RefusedLevelNotice.h"
#include "meta/LayerShopControll.h"
#include "meta/MusicControll.h"
#include "platform/native/NativeSetup.h"
#include "scenes/GameScenes.h"
#include "scenes/LuckySpin.h"
#include "scenes/ShopTemplates.h"

#include <SDL.h>

#include <algorithm>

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
    auto adverts = std::make_unique<LocalAdService>(game.log());
    localAdverts = adverts.get();
    game.setAds(std::move(adverts));
    if (withSound) {
        if (auto sound = SynthSound::open(game.log())) {
            game.setSound(std::move(sound));
        }
    }
    lastPlayable = std::max(game.prefs().getInt("level"), 1);
    registerGame(game, SceneSettings().teaching(true));
    playLevel(options.level ? *options.level : lastPlayable);
    if (!options.shop.empty()) {
        showShop(options.shop);
    }
    // Nothing in a level opens the lucky spin; this shows it for screenshots.
    if (options.spin) {
        openLuckySpin(game.activeScene());
    }
    if (MusicControll* player = MusicControll::musicControll(game); player && player->isMusicOn) {
        game.sound().playMusic(player->musicBackground);
    }
}

void GameSession::step() {
    game.step();
    localAdverts->deliverLoads();
    const RefusedLevelNotice* notice = game.activeScene().findComponent<RefusedLevelNotice>();
    if (notice && notice->offerTaken) {
        playLevel(notice->offeredLevel);
    }
}

void GameSession::takeOffer() {
    RefusedLevelNotice* notice = game.activeScene().findComponent<RefusedLevelNotice>();
    if (notice && notice->offeredLevel >= 1) {
        playLevel(notice->offeredLevel);
    }
}

// A refused level is not kept as the chosen one, so the next launch does not meet it again; the
// notice offers the last level that played instead (level 1 when that was the refused one).
void GameSession::playLevel(int level) {
    game.prefs().setInt("level", level);
    game.loadSceneNow("GamePlay");
    const GameManager* gm = BrixUtils::gm(game);
    if (gm && !gm->levelRefused) {
        lastPlayable = level;
        return;
    }
    const int instead = level != lastPlayable ? lastPlayable : (level != 1 ? 1 : 0);
    game.prefs().setInt("level", std::max(instead, 1));
    if (RefusedLevelNotice* notice = game.activeScene().findComponent<RefusedLevelNotice>(true)) {
        notice->offer(instead);
    }
}

// Nothing in a level opens the shop yet; this shows it for screenshots, an entry clicked as a player would.
void GameSession::showShop(const std::string& what) {
    LayerShopControll* shop =
        openShop(game.activeScene(), what == "coins" ? ShopPage::coins : ShopPage::items);
    if (!shop || what == "items" || what == "coins") {
        return;
    }
    game.step();
    if (GameObject* entry = shop->gameObject().findChild("LayerItem/" + what)) {
        game.input().click(*entry);
    }
}

void GameSession::toggleMusic() {
    if (MusicControll* player = MusicControll::musicControll(game)) {
        player->isMusicOn = !player->isMusicOn;
        if (player->isMusicOn) {
            game.sound().playMusic(player->musicBackground);
        } else {
            game.sound().pauseMusic();
        }
    }
}

void GameSession::toggleSound() {
    if (MusicControll* player = MusicControll::musicControll(game)) {
        player->isSoundOn = !player->isSoundOn;
    }
}

} // namespace orchard
