#pragma once

#include "platform/Component.h"
#include "platform/Services.h"
#include "platform/Weak.h"

#include <string>
#include <string_view>

namespace orchard {

class Engine;

// The game's advert manager: one banner for the whole game, created hidden; one interstitial
// loading or loaded, shown at scene changes; a rewarded video kept loaded that the game never
// shows. The first manager of a game is the only one that loads adverts and stays across scene
// loads; a scene that brings another one loses it at once.
class AdManager : public Component {
public:
    // The manager of this game, or null when none was made.
    static AdManager* of(Engine& engine) { return current(engine).admanagerInstance.get(); }

    // Test adverts only, for this device and the simulator.
    bool TestAds = false;
    // The network knows the game by appID but is set up without it.
    std::string appID = "orchard-local-app";
    std::string bannerID = "orchard-local-banner";
    std::string interstitialID = "orchard-local-interstitial";
    std::string rewardVideoID = "orchard-local-reward";

    void awake() override;
    void start() override;

    void ShowBanner();
    void HideBanner();
    // Shows the interstitial when it has loaded; either way the next one starts loading, so a
    // second call straight after finds only a fresh, unloaded one.
    void ShowInterstitial();
    void ShowRewardVideo();

private:
    struct Current {
        Weak<AdManager> admanagerInstance;
        bool firstTime = true;
    };
    static Current& current(Engine& engine);

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    AdRequest buildRequest() const;
    void onBannerEvent(AdEvent event, std::string_view message);
    void onRewardedVideoEvent(AdEvent event, std::string_view message);
};

} // namespace orchard
