#pragma once

#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/MemoryPrefs.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Templates.h"
#include "platform/Tweens.h"
#include "platform/TypeSlot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orchard {

struct EngineConfig {
    double frameStep = Clock::defaultStep;
    uint64_t seed = 1;
};

// One running game: the virtual clock, the scheduler, tweens, physics, input, resources, the
// preference store and the device services, and the scenes. Front ends only feed it input and
// step it; everything the game does happens inside step().
class Engine {
public:
    using SceneBuilder = std::function<void(Scene& scene)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return gameClock; }
    double time() const { return gameClock.time(); }
    Scheduler& scheduler() { return routines; }
    TweenManager& tweens() { return *tweenManager; }
    Physics2D& physics() { return *physicsWorld; }
    PointerInput& input() { return *pointer; }
    Log& log() { return engineLog; }
    Random& random() { return chance; }
    // The chance of what is only shown (a shaking view, scattered sparks): seeded with the game
    // but a sequence of its own, so a game plays the same whether it is shown or not.
    Random& looksRandom() { return looksChance; }
    // Both chances as a new game with this seed has them: a recorded level starts from its own.
    void reseed(uint64_t seed);
    Resources& resources() { return resourceLoader; }
    Templates& templates() { return templateRegistry; }
    PrefsStore& prefs() { return *prefsStore; }
    SoundOutput& sound() { return *soundOutput; }
    AdService& ads() { return *adService; }
    UrlOpener& urls() { return *urlOpener; }
    PictureDownloader& pictures() { return *pictureDownloader; }
    const DateTimeSource& dateTime() const { return *dateTimeSource; }
    const ScreenSize& screen() const { return screenSize; }
    void setScreen(ScreenSize size) { screenSize = size; }
    // The camera of the object tagged "MainCamera", if there is one.
    Camera* mainCamera() const;

    void setPrefs(std::unique_ptr<PrefsStore> store) { prefsStore = std::move(store); }
    void setSound(std::unique_ptr<SoundOutput> output) { soundOutput = std::move(output); }
    void setAds(std::unique_ptr<AdService> service) { adService = std::move(service); }
    void setUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener = std::move(opener); }
    void setPictureDownloader(std::unique_ptr<PictureDownloader> downloader) {
        pictureDownloader = std::move(downloader);
    }
    void setDateTime(std::unique_ptr<DateTimeSource> source) { dateTimeSource = std::move(source); }
    void setResourceSource(std::unique_ptr<ResourceSource> source) {
        resourceLoader.setSource(std::move(source));
    }

    // Scenes are registered in build order: the first is build position 0.
    void registerScene(std::string name, SceneBuilder builder);
    // Asks for a scene; it is loaded at the end of the current frame. False for an unknown one.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // Loads at once: for front ends and tests, outside a frame.
    bool loadSceneNow(std::string_view name);
    bool loadSceneNow(int buildIndex);
    // Told of each scene load while the scene being left still stands, before the next is built.
    void setSceneWatcher(std::function<void(std::string_view next)> watcher) {
        sceneWatcher = std::move(watcher);
    }
    bool hasScene(std::string_view name) const { return indexOf(name).has_value(); }

    Scene& activeScene() { return *currentScene; }
    Scene& persistentScene() { return *keptScene; }
    // Keeps a root object (and its tree) alive across scene loads.
    void keepAcrossLoads(GameObject& object);
    GameObject* find(std::string_view name, bool includeInactive = false) const;

    // One frame: physics, first-frame starts, updates, routines, tweens, then due destructions
    // and any scene load that was asked for.
    void step();
    void runFrames(int frames);
    // Steps until the clock has reached this many more seconds.
    void runFor(double seconds);

    uint64_t nextObjectId() { return ++lastObjectId; }
    // Counts the changes to the objects of either scene (made, gone, moved, switched, given a
    // component), for what a scene keeps of looking through them; objects keep an eye on the count
    // itself.
    const uint64_t& sceneVersion() const { return sceneChanges; }
    void noteSceneChange() { ++sceneChanges; }

    // This game's own state of type T for the layers above: made on first use (given this engine
    // when T takes one), and gone with the engine, after its scenes. Two engines never share it.
    template <class T> T& context() {
        const size_t slot = typeSlot<T>();
        if (slot < contexts.size() && contexts[slot]) [[likely]] {
            return *static_cast<T*>(contexts[slot].get());
        }
        return makeContext<T>(slot);
    }

private:
    // Out of line, so that the look-ups made every frame stay a load and a test.
    template <class T> [[gnu::noinline]] T& makeContext(size_t slot) {
        std::shared_ptr<void> made;
        if constexpr (std::is_constructible_v<T, Engine&>) {
            made = std::make_shared<T>(*this);
        } else {
            made = std::make_shared<T>();
        }
        // Looked up again: making T may have made other contexts and moved the table.
        if (slot >= contexts.size()) {
            contexts.resize(slot + 1);
        }
        contexts[slot] = std::move(made);
        return *static_cast<T*>(contexts[slot].get());
    }

    struct RegisteredScene {
        std::string name;
        SceneBuilder builder;
    };
    std::optional<int> indexOf(std::string_view name) const;
    void loadRegistered(int buildIndex);

    Clock gameClock;
    Log engineLog;
    Random chance;
    Random looksChance;
    Scheduler routines{gameClock};
    std::unique_ptr<TweenManager> tweenManager;
    std::unique_ptr<Physics2D> physicsWorld;
    std::unique_ptr<PointerInput> pointer;
    Resources resourceLoader;
    Templates templateRegistry;
    std::unique_ptr<PrefsStore> prefsStore;
    std::unique_ptr<SoundOutput> soundOutput;
    std::unique_ptr<AdService> adService;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<PictureDownloader> pictureDownloader;
    std::unique_ptr<DateTimeSource> dateTimeSource;
    ScreenSize screenSize;

    std::vector<RegisteredScene> registeredScenes;
    std::optional<int> requestedScene;
    std::function<void(std::string_view next)> sceneWatcher;
    uint64_t lastObjectId = 0;
    uint64_t sceneChanges = 1;
    // By typeSlot; empty where this game has not used that type.
    std::vector<std::shared_ptr<void>> contexts;
    // Declared last so that objects go before the services their components use.
    std::unique_ptr<Scene> keptScene;
    std::unique_ptr<Scene> currentScene;
};

} // namespace orchard
