/*
 * Keeps one advert manager per Engine and passes its load and show calls to the engine's
 * AdService. awake claims the slot and requests the first interstitial and banner; start then sets
 * up the service, registers the event callbacks and requests the rewarded video. Events come back
 * through those callbacks to whichever manager holds the slot at that moment, which logs them and
 * loads a new rewarded video once one closes.
 */
#include "meta/AdManager.h"

#include "platform/Engine.h"

namespace orchard {

AdManager::Current& AdManager::current(Engine& engine) {
    return engine.context<Current>();
}

void AdManager::awake() {
    Current& game = current(engine());
    AdManager* existing = game.admanagerInstance.get();
    if (existing && existing != this) {
        scene().destroy(gameObject());
        return;
    }
    // A later manager also gets here when the earlier one is gone and the slot is empty. It takes
    // the slot, but firstTime is already false, so it requests nothing here and is not kept across
    // scene loads.
    game.admanagerInstance = weakOf(*this);
    if (!game.firstTime) {
        return;
    }
    game.firstTime = false;
    engine().keepAcrossLoads(gameObject());
    RequestInterstitial();
    RequestBanner();
    HideBanner();
}

// Only the game's own manager talks to the network; a newcomer is already gone.
void AdManager::start() {
    if (of(engine()) != this) {
        return;
    }
    AdService& ads = engine().ads();
    ads.initialize();
    // The callbacks hold the engine, not this manager, and look the manager up for each event. An
    // event that arrives when the slot is empty is dropped, but the Engine itself must outlive the
    // callbacks.
    Engine* game = &engine();
    ads.listen(
        [game](AdEvent event, std::string_view message) {
            if (AdManager* manager = of(*game)) {
                manager->onBannerEvent(event, message);
            }
        },
        [game](AdEvent event, std::string_view message) {
            if (AdManager* manager = of(*game)) {
                manager->onRewardedVideoEvent(event, message);
            }
        });
    RequestRewardBasedVideo();
}

void AdManager::ShowBanner() {
    engine().ads().showBanner();
}

void AdManager::HideBanner() {
    engine().ads().hideBanner();
}

void AdManager::ShowInterstitial() {
    AdService& ads = engine().ads();
    if (ads.isInterstitialReady()) {
        ads.showInterstitial();
    }
    RequestInterstitial();
}

// Does nothing when no video is ready. It requests no new load itself: that waits for the closed
// event in onRewardedVideoEvent.
void AdManager::ShowRewardVideo() {
    AdService& ads = engine().ads();
    if (ads.isRewardedVideoReady()) {
        ads.showRewardedVideo();
    }
}

void AdManager::RequestBanner() {
    engine().ads().loadBanner(bannerID, buildRequest());
}

void AdManager::RequestInterstitial() {
    engine().ads().loadInterstitial(interstitialID, buildRequest());
}

// The rewarded video never names test devices.
void AdManager::RequestRewardBasedVideo() {
    engine().ads().loadRewardedVideo(rewardVideoID, AdRequest{});
}

AdRequest AdManager::buildRequest() const {
    AdRequest request;
    // With TestAds off the request stays empty, just like the rewarded video's.
    if (TestAds) {
        request.testDevices = {"SIMULATOR", engine().ads().deviceId()};
    }
    return request;
}

void AdManager::onBannerEvent(AdEvent event, std::string_view message) {
    Log& log = engine().log();
    switch (event) {
    case AdEvent::loaded:
        log.write("HandleAdLoaded event received");
        break;
    case AdEvent::failedToLoad:
        log.write("HandleFailedToReceiveAd event received with message: " + std::string(message));
        // The view is copied into a string because operator+ does not join a literal and a
        // string_view.
        break;
    case AdEvent::opened:
        log.write("HandleAdOpened event received");
        break;
    case AdEvent::closed:
        log.write("HandleAdClosed event received");
        break;
    case AdEvent::leftApplication:
        log.write("HandleAdLeavingApplication event received");
        break;
    // Named rather than left to a default, so a compiler can warn when a new AdEvent value has no
    // case.
    case AdEvent::started:
    case AdEvent::rewarded:
        break;
    }
}

void AdManager::onRewardedVideoEvent(AdEvent event, std::string_view message) {
    Log& log = engine().log();
    switch (event) {
    case AdEvent::loaded:
        log.write("HandleRewardBasedVideoLoaded event received");
        break;
    case AdEvent::failedToLoad:
        log.write("HandleRewardBasedVideoFailedToLoad event received with message: " + std::string(message));
        break;
    case AdEvent::opened:
        log.write("HandleRewardBasedVideoOpened event received");
        break;
    case AdEvent::started:
        log.write("HandleRewardBasedVideoStarted event received");
        break;
    case AdEvent::closed:
        RequestRewardBasedVideo();
        log.write("HandleRewardBasedVideoClosed event received");
        break;
    case AdEvent::rewarded:
        log.write("The ad was shown successfully");
        break;
    case AdEvent::leftApplication:
        log.write("HandleRewardBasedVideoLeftApplication event received");
        break;
    }
}

} // namespace orchard
