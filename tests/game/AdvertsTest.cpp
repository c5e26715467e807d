/*
 * Drives the advert manager inside a small running game and checks the calls it makes on the
 * advert service and the lines it logs. A recording service stands in for the network: it notes
 * the calls in order and keeps the two listeners, so a test can send events back through them.
 * Building the game loads the menu and steps once, which already produces the start-up calls, so
 * tests of later behaviour either copy that list or clear it first.
 */
#include "meta/AdManager.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orchard;

namespace {

// Writes down every call the game makes and lets the test send the network's events.
struct RecordingAds final : AdService {
    std::vector<std::string> calls;
    AdListener banner;
    AdListener rewardedVideo;
    bool interstitialReady = false;

    // Takes the call's name by value and appends to it, giving one string such as "loadBanner
    // orchard-local-banner test:SIMULATOR test:this-device". Test devices keep the order of the
    // request, so a comparison also catches a changed order.
    static std::string named(std::string call, std::string_view unit, const AdRequest& request) {
        call += " " + std::string(unit);
        for (const std::string& device : request.testDevices) {
            call += " test:" + device;
        }
        return call;
    }
    void initialize() override { calls.emplace_back("initialize"); }
    // Both listeners are kept so that a test can call them later as the network would; they are
    // empty until the manager has called this.
    void listen(AdListener bannerEvents, AdListener videoEvents) override {
        calls.emplace_back("listen");
        banner = std::move(bannerEvents);
        rewardedVideo = std::move(videoEvents);
    }
    std::string deviceId() const override { return "this-device"; }
    void loadBanner(std::string_view unit, const AdRequest& request) override {
        calls.push_back(named("loadBanner", unit, request));
    }
    void showBanner() override { calls.emplace_back("showBanner"); }
    void hideBanner() override { calls.emplace_back("hideBanner"); }
    void loadInterstitial(std::string_view unit, const AdRequest& request) override {
        calls.push_back(named("loadInterstitial", unit, request));
        // A new request drops the advert that was ready. Nothing here sets the flag back to true,
        // so a test that wants a loaded interstitial sets it by hand.
        interstitialReady = false;
    }
    bool isInterstitialReady() const override { return interstitialReady; }
    void showInterstitial() override { calls.emplace_back("showInterstitial"); }
    void loadRewardedVideo(std::string_view unit, const AdRequest& request) override {
        calls.push_back(named("loadRewardedVideo", unit, request));
    }
    bool isRewardedVideoReady() const override { return true; }
    void showRewardedVideo() override { calls.emplace_back("showRewardedVideo"); }
};

// A game whose every scene brings an advert manager, as the menu and the map do.
struct AdvertGame {
    Engine engine;
    LogCapture log;
    // The engine owns the service once setAds has taken it; this pointer only looks at it and is
    // good as long as the engine keeps that service.
    RecordingAds* ads = nullptr;

    // The log sink and the service go in before the first scene loads, or the manager's start-up
    // calls would be missed. The scene builders capture testAds by value because the engine runs
    // them again on later loads, after this constructor has returned.
    explicit AdvertGame(bool testAds = false) {
        engine.log().setSink(log.sink());
        auto recording = std::make_unique<RecordingAds>();
        ads = recording.get();
        engine.setAds(std::move(recording));
        for (const char* name : {"GameMenu", "GameMap"}) {
            engine.registerScene(name, [testAds](Scene& scene) {
                auto& manager = scene.createObject("AdManager").addComponent<AdManager>();
                // The flag is set once addComponent has returned, so only what the manager does
                // after that point can see it.
                manager.TestAds = testAds;
            });
        }
        engine.loadSceneNow("GameMenu");
        engine.step();
    }
};

} // namespace

// Test requests name the simulator and this device, but the rewarded video's never does.
TEST(Adverts, TheFirstManagerLoadsAHiddenBannerAnInterstitialAndARewardedVideo) {
    const std::string test = " test:SIMULATOR test:this-device";
    for (bool testAds : {false, true}) {
        AdvertGame game(testAds);
        // The suffix goes on the interstitial and the banner alone; the rewarded video is expected
        // without it in both runs.
        const std::string devices = testAds ? test : "";
        EXPECT_EQ(game.ads->calls, (std::vector<std::string>{
                                       "loadInterstitial orchard-local-interstitial" + devices,
                                       "loadBanner orchard-local-banner" + devices, "hideBanner",
                                       "initialize", "listen", "loadRewardedVideo orchard-local-reward"}))
            << testAds;
    }
}

TEST(Adverts, ALaterManagerGoesAndLeavesTheFirstOnesAdvertsAlone) {
    AdvertGame game;
    // A copy of the start-up calls: whatever the two scene changes below add would show up as a
    // difference from it.
    std::vector<std::string> expected = game.ads->calls;
    AdManager* first = AdManager::of(game.engine);
    first->ShowBanner();
    game.engine.loadSceneNow("GameMap");
    game.engine.step();
    game.engine.loadSceneNow("GameMenu");
    game.engine.step();
    expected.emplace_back("showBanner");
    EXPECT_EQ(game.ads->calls, expected) << "the banner stays shown and no advert is asked for again";
    EXPECT_EQ(AdManager::of(game.engine), first);
    // The first manager has outlived both scene changes, yet the active scene holds no manager at
    // all, so the survivor is kept outside it.
    EXPECT_EQ(game.engine.activeScene().findComponent<AdManager>(), nullptr) << "the newcomer is gone";
}

// Only a loaded interstitial shows; every request replaces it, so a second one straight after
// finds a fresh, unloaded advert.
TEST(Adverts, TwoQuickInterstitialRequestsShowAtMostOne) {
    AdvertGame game(true);
    game.ads->calls.clear();
    // The first request shows the ready advert and reloads, which clears the flag; the second
    // finds nothing ready and only reloads. That makes one show and two loads.
    game.ads->interstitialReady = true;
    AdManager::of(game.engine)->ShowInterstitial();
    AdManager::of(game.engine)->ShowInterstitial();
    const std::string reload = "loadInterstitial orchard-local-interstitial test:SIMULATOR test:this-device";
    EXPECT_EQ(game.ads->calls, (std::vector<std::string>{"showInterstitial", reload, reload}));
}

// Each event of the network writes its one line; a closed rewarded video is replaced first.
TEST(Adverts, EveryAdvertEventWritesItsLine) {
    struct Case {
        bool banner;
        AdEvent event;
        const char* line;
    };
    const Case cases[] = {
        {true, AdEvent::loaded, "HandleAdLoaded event received"},
        {true, AdEvent::failedToLoad, "HandleFailedToReceiveAd event received with message: No fill"},
        {true, AdEvent::opened, "HandleAdOpened event received"},
        {true, AdEvent::closed, "HandleAdClosed event received"},
        {true, AdEvent::leftApplication, "HandleAdLeavingApplication event received"},
        {false, AdEvent::loaded, "HandleRewardBasedVideoLoaded event received"},
        {false, AdEvent::failedToLoad,
         "HandleRewardBasedVideoFailedToLoad event received with message: No fill"},
        {false, AdEvent::opened, "HandleRewardBasedVideoOpened event received"},
        {false, AdEvent::started, "HandleRewardBasedVideoStarted event received"},
        {false, AdEvent::closed, "HandleRewardBasedVideoClosed event received"},
        {false, AdEvent::rewarded, "The ad was shown successfully"},
        {false, AdEvent::leftApplication, "HandleRewardBasedVideoLeftApplication event received"},
    };
    // Each event gets a game of its own with its start-up calls and lines cleared, so the lists
    // compared below hold only what that event caused.
    for (const Case& c : cases) {
        AdvertGame game;
        game.ads->calls.clear();
        game.log.lines.clear();
        (c.banner ? game.ads->banner : game.ads->rewardedVideo)(c.event, "No fill");
        // The whole log is compared, so a second line fails too. "No fill" is passed with every
        // event but may appear only in the two failedToLoad lines.
        EXPECT_EQ(game.log.lines, std::vector<std::string>{c.line}) << c.line;
        const bool replaced = !c.banner && c.event == AdEvent::closed;
        EXPECT_EQ(game.ads->calls, replaced
                                       ? std::vector<std::string>{"loadRewardedVideo orchard-local-reward"}
                                       : std::vector<std::string>{})
            << c.line;
    }
}
