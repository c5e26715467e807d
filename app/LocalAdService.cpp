/*
 * Plays an advert network in memory. Each load call only marks its advert as loading; deliverLoads
 * later turns that into loaded and tells the listener where there is one. Showing an interstitial
 * or a rewarded video uses up its load, while a banner stays loaded and is only shown or hidden.
 * The listeners given to listen must be in place before deliverLoads runs, or the events are lost.
 */
#include "app/LocalAdService.h"

namespace orchard {

void LocalAdService::note(const std::string& call) const {
    log.write("Local adverts: " + call);
}

std::string LocalAdService::describe(std::string_view unitId, const AdRequest& request) {
    std::string text(unitId);
    for (const std::string& device : request.testDevices) {
        text += ", test device " + device;
    }
    return text;
}

// An event for an empty listener is dropped, not kept for later.
void LocalAdService::tell(const AdListener& listener, AdEvent event) const {
    if (listener) {
        listener(event, {});
    }
}

void LocalAdService::initialize() {
    note("initialise");
}

void LocalAdService::listen(AdListener bannerListener, AdListener rewardedVideoListener) {
    note("listen to the banner and the rewarded video");
    bannerEvents = std::move(bannerListener);
    rewardedVideoEvents = std::move(rewardedVideoListener);
}

// A banner shows itself once loaded, as a network's does, unless it is hidden before.
void LocalAdService::loadBanner(std::string_view unitId, const AdRequest& request) {
    note("load banner " + describe(unitId, request));
    // Loading again takes a banner off the screen until the next deliverLoads, and undoes an
    // earlier hideBanner.
    banner = Load::loading;
    bannerVisible = true;
}

void LocalAdService::showBanner() {
    note("show banner");
    bannerVisible = true;
}

void LocalAdService::hideBanner() {
    note("hide banner");
    bannerVisible = false;
}

void LocalAdService::loadInterstitial(std::string_view unitId, const AdRequest& request) {
    note("load interstitial " + describe(unitId, request));
    interstitial = Load::loading;
}

void LocalAdService::showInterstitial() {
    if (interstitial != Load::loaded) {
        note("show interstitial: none loaded");
        return;
    }
    note("show interstitial");
    // One load gives one showing: a second call finds none until another load has been delivered.
    interstitial = Load::none;
    interstitialShowing = true;
}

void LocalAdService::closeInterstitial() {
    note("interstitial closed by the player");
    interstitialShowing = false;
}

void LocalAdService::loadRewardedVideo(std::string_view unitId, const AdRequest& request) {
    note("load rewarded video " + describe(unitId, request));
    rewardedVideo = Load::loading;
}

// There is nothing to watch: the placeholder is over as soon as it opens.
void LocalAdService::showRewardedVideo() {
    if (rewardedVideo != Load::loaded) {
        note("show rewarded video: none loaded");
        return;
    }
    note("show rewarded video");
    // Cleared before the events go out, so a listener that asks for the next video while being
    // told keeps its new loading state.
    rewardedVideo = Load::none;
    for (AdEvent event : {AdEvent::opened, AdEvent::started, AdEvent::rewarded, AdEvent::closed}) {
        tell(rewardedVideoEvents, event);
    }
}

void LocalAdService::deliverLoads() {
    if (banner == Load::loading) {
        // The state changes before the listener is told, so one that asks at once finds the advert
        // loaded.
        banner = Load::loaded;
        tell(bannerEvents, AdEvent::loaded);
    }
    if (interstitial == Load::loading) {
        // No listener exists for interstitials; the game learns of this through
        // isInterstitialReady.
        interstitial = Load::loaded;
    }
    if (rewardedVideo == Load::loading) {
        rewardedVideo = Load::loaded;
        tell(rewardedVideoEvents, AdEvent::loaded);
    }
}

} // namespace orchard
