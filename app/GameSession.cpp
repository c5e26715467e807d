#include "app/GameSession.h"

#include "app/SynthSound.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "level/RefusedLevelNotice.h"
#include "level/WinningConditions.h"
#include "meta/LayerShopControll.h"
#include "meta/MusicControll.h"
#include "platform/MemoryPrefs.h"
#include "platform/native/DataDir.h"
#include "platform/native/NativeSetup.h"
#include "scenes/GameScenes.h"
#include "scenes/LuckySpin.h"
#include "scenes/ShopTemplates.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace orchard {

namespace {

EngineConfig configFor(const AppOptions& options) {
    EngineConfig config;
    config.seed = options.seed ? *options.seed : SDL_GetPerformanceCounter();
    return config;
}

} // namespace

GameSession::GameSession(const AppOptions& options, bool withSound) : game(configFor(options)) {
    storeWhy = setUpNativeEngine(game, options.args, PrefsWrites::queued);
    auto adverts = std::make_unique<LocalAdService>(game.log());
    localAdverts = adverts.get();
    game.setAds(std::move(adverts));
    if (withSound) {
        if (auto sound = SynthSound::open(game.log())) {
            game.setSound(std::move(sound));
        }
    }
    lastPlayable = std::max(game.prefs().getInt("level"), 1);
    keepRequestedLevel(options);
    std::optional<Replay> recorded = options.replay.empty() ? std::nullopt : readRecording(options.replay);
    registerGame(game, SceneSettings().teaching(recorded ? recorded->lessons : true));
    if (recorded) {
        startReplay(game, *recorded);
        feeder = std::make_unique<ReplayFeeder>(std::move(*recorded));
        shownScene = &game.activeScene();
        return;
    }
    recorder = std::make_unique<ReplayRecorder>(game, resolveDataDir(options.args) + "/replays");
    openFirstScene(options);
    if (!options.shop.empty()) {
        showShop(options.shop);
    }
    // For screenshots: the map opens the spin from its button, the level never does.
    if (options.spin) {
        openLuckySpin(game.activeScene());
    }
    if (MusicControll* player = MusicControll::musicControll(game); player && player->isMusicOn) {
        game.sound().playMusic(player->musicBackground);
    }
}

// The level asked for on the command line is the one that plays even when the store refuses to
// save it: the game then plays on from a copy of the store in memory. Done before any scene or
// window holds on to the store.
void GameSession::keepRequestedLevel(const AppOptions& options) {
    if (!options.level) {
        return;
    }
    game.prefs().setInt("level", *options.level);
    game.prefs().waitForWrites();
    if (game.prefs().getInt("level") == *options.level) {
        return;
    }
    PrefsStore& stored = game.prefs();
    MemoryPrefs::Values values;
    for (const std::string& key : stored.keys()) {
        values.emplace(key, stored.holdsInt(key) ? MemoryPrefs::Value(stored.getInt(key))
                                                 : MemoryPrefs::Value(stored.getString(key)));
    }
    values.insert_or_assign("level", *options.level);
    storeWhy = stored.saveProblem().empty() ? "the data folder refused to save" : stored.saveProblem();
    game.log().write("prefs: playing on from a copy in memory: " + storeWhy);
    game.setPrefs(std::make_unique<MemoryPrefs>(std::move(values)));
}

// A recording that cannot be read leaves the game to the player, with a line in the log.
std::optional<Replay> GameSession::readRecording(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    Replay replay;
    std::string error = file ? readReplay(text.str(), replay) : "cannot read the file";
    if (error.empty() && levelHash(game, replay.level) != replay.levelHash) {
        error = "level " + std::to_string(replay.level) + " is not the one it was recorded on";
    }
    if (!error.empty()) {
        game.log().write("replay " + path + ": " + error);
        return std::nullopt;
    }
    return replay;
}

std::string GameSession::saveProblem() {
    return storeWhy.empty() ? game.prefs().saveProblem() : storeWhy;
}

void GameSession::openFirstScene(const AppOptions& options) {
    const std::string scene =
        options.scene.empty() ? (options.level ? "GamePlay" : "GameMenu") : options.scene;
    if (scene == "GamePlay") {
        playLevel(options.level ? *options.level : lastPlayable);
    } else if (!game.loadSceneNow(scene)) {
        game.loadSceneNow("GameMenu");
    }
    shownScene = &game.activeScene();
}

namespace {

// Writes a busy data folder could not take are tried again this often, in game seconds.
constexpr double saveRetryEvery = 1.0;

// A hurried end of level runs this many frames in the time of one.
constexpr double hurriedSpeed = 4.0;

bool levelIsEnding(Engine& engine) {
    const GameManager* gm = BrixUtils::gm(engine);
    const WinningConditions* goal = WinningConditions::of(engine);
    const bool ending =
        gm && (gm->gameState == GameState::GameFinalizing || gm->gameState == GameState::GameOver);
    return ending && goal && !goal->resultReady;
}

} // namespace

void GameSession::notePress() {
    if (levelIsEnding(game)) {
        hurryAsked = true;
    }
}

double GameSession::speed() {
    return hurryAsked && levelIsEnding(game) ? hurriedSpeed : 1.0;
}

void GameSession::step() {
    if (feeder) {
        feeder->feedDue(game);
    }
    if (recorder) {
        recorder->noteView();
    }
    game.step();
    if (game.time() >= nextSaveRetry) {
        game.prefs().retryPendingWrites();
        nextSaveRetry = game.time() + saveRetryEvery;
    }
    localAdverts->deliverLoads();
    if (shownScene != &game.activeScene()) {
        shownScene = &game.activeScene();
        hurryAsked = false;
        offerInsteadOfRefused();
    }
    const RefusedLevelNotice* notice = game.activeScene().findComponent<RefusedLevelNotice>();
    if (notice && notice->offerTaken) {
        playLevel(notice->offeredLevel);
    }
}

// A level chosen on the map that cannot be played offers the last one that did.
void GameSession::offerInsteadOfRefused() {
    const GameManager* gm = BrixUtils::gm(game);
    if (!gm) {
        return;
    }
    if (!gm->levelRefused) {
        lastPlayable = std::max(game.prefs().getInt("level"), 1);
        return;
    }
    RefusedLevelNotice* notice = game.activeScene().findComponent<RefusedLevelNotice>(true);
    if (notice && notice->offeredLevel < 1) {
        notice->offer(lastPlayable != game.prefs().getInt("level") ? lastPlayable : 0);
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

// For screenshots: the shop over the first scene, an entry clicked as a player would.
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
