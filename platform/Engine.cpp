/*
 * Wires the engine's services together, switches scenes and advances the game one clock step at a
 * time. Two scenes live side by side: the current one, which each load replaces, and the kept one,
 * which outlasts loads and goes first in the phases of a frame. loadScene only stores a checked
 * build position in requestedScene; step() takes it out after the frame's other work, so a load
 * asked for during an update does not pull the scene from under it.
 */
#include "platform/Engine.h"

namespace orchard {

namespace {

// Until a front end supplies its own, the time stands still at the start of 2026.
LocalDateTime defaultStartTime() {
    return LocalDateTime{2026, 1, 1, 0, 0, 0};
}

// Sets the chance of the looks apart from the game's, which has the same seed.
constexpr uint64_t looksSeedMix = 0xd1b54a32d192ed03ULL;

} // namespace

// The scenes come last because they are handed *this and need the services standing. Build
// position -1 marks a scene that was not registered.
Engine::Engine(EngineConfig config)
    : gameClock(config.frameStep), chance(config.seed), looksChance(config.seed ^ looksSeedMix),
      tweenManager(std::make_unique<TweenManager>(chance)), physicsWorld(std::make_unique<Physics2D>()),
      pointer(std::make_unique<PointerInput>(*physicsWorld)),
      resourceLoader(engineLog, std::make_unique<MemoryResourceSource>()),
      prefsStore(std::make_unique<MemoryPrefs>()), soundOutput(std::make_unique<NullSoundOutput>()),
      adService(std::make_unique<NullAdService>()), urlOpener(std::make_unique<NullUrlOpener>()),
      pictureDownloader(std::make_unique<NullPictureDownloader>()),
      dateTimeSource(std::make_unique<FixedDateTime>(defaultStartTime())),
      keptScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      currentScene(std::make_unique<Scene>(*this, "", -1)) {}

Engine::~Engine() {
    currentScene->destroyAll();
    keptScene->destroyAll();
    currentScene.reset();
    keptScene.reset();
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
    registeredScenes.push_back({std::move(name), std::move(builder)});
}

// Where two scenes share a name, the one registered first is found.
std::optional<int> Engine::indexOf(std::string_view name) const {
    for (size_t i = 0; i < registeredScenes.size(); ++i) {
        if (registeredScenes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void Engine::reseed(uint64_t seed) {
    chance.reseed(seed);
    looksChance.reseed(seed ^ looksSeedMix);
}

bool Engine::loadScene(std::string_view name) {
    std::optional<int> index = indexOf(name);
    if (!index) {
        engineLog.write("Scene not found: " + std::string(name));
        return false;
    }
    // The last valid request of a frame wins; an unknown name leaves an earlier request in place.
    requestedScene = index;
    return true;
}

bool Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(registeredScenes.size())) {
        engineLog.write("No scene at build position " + std::to_string(buildIndex));
        return false;
    }
    requestedScene = buildIndex;
    return true;
}

bool Engine::loadSceneNow(std::string_view name) {
    if (!loadScene(name)) {
        return false;
    }
    // The request is emptied before the load runs, so a loadScene call made by the builder stays
    // pending for the end of the next step instead of being wiped.
    loadRegistered(*std::exchange(requestedScene, std::nullopt));
    return true;
}

bool Engine::loadSceneNow(int buildIndex) {
    if (!loadScene(buildIndex)) {
        return false;
    }
    loadRegistered(*std::exchange(requestedScene, std::nullopt));
    return true;
}

void Engine::loadRegistered(int buildIndex) {
    const RegisteredScene& registered = registeredScenes[static_cast<size_t>(buildIndex)];
    if (sceneWatcher) {
        sceneWatcher(registered.name);
    }
    currentScene->destroyAll();
    currentScene = std::make_unique<Scene>(*this, registered.name, buildIndex);
    // currentScene is already the new scene here, so activeScene() and find() called from the
    // builder look into the scene being built.
    currentScene->beginConstruction();
    registered.builder(*currentScene);
    currentScene->endConstruction();
}

void Engine::keepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) {
        root = root->parent();
    }
    // An object whose tree is already kept is left alone, so repeated calls do no harm.
    if (&root->scene() != keptScene.get()) {
        root->scene().moveRootTo(*root, *keptScene);
    }
}

GameObject* Engine::find(std::string_view name, bool includeInactive) const {
    if (GameObject* found = currentScene->find(name, includeInactive)) {
        return found;
    }
    return keptScene->find(name, includeInactive);
}

Camera* Engine::mainCamera() const {
    // If the tagged object found in the current scene has no Camera, the search moves on to the
    // kept scene.
    for (Scene* scene : {currentScene.get(), keptScene.get()}) {
        if (GameObject* holder = scene->findWithTag("MainCamera")) {
            if (auto* camera = holder->getComponent<Camera>()) {
                return camera;
            }
        }
    }
    return nullptr;
}

void Engine::step() {
    gameClock.advance();
    const double dt = gameClock.step();
    physicsWorld->step(dt);
    keptScene->runStarts();
    currentScene->runStarts();
    keptScene->runUpdates();
    currentScene->runUpdates();
    pointer->endFrame();
    routines.resumeDue();
    tweenManager->update(dt);
    for (Scene* scene : {keptScene.get(), currentScene.get()}) {
        // Due timed destructions run after routines and tweens but before the collection, so they
        // can be cleared away in the same frame.
        scene->runDelayedDestroys(gameClock.time());
        scene->collectDestroyed();
    }
    if (requestedScene) {
        loadRegistered(*std::exchange(requestedScene, std::nullopt));
    }
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        step();
    }
}

void Engine::runFor(double seconds) {
    // Only whole steps are taken, so the clock may pass the target: from 0, asking for 0.05 s with
    // a step of 0.02 runs three steps, to 0.06.
    const double until = gameClock.time() + seconds;
    while (!gameClock.hasReached(until)) {
        step();
    }
}

} // namespace orchard
