#pragma once

#include "platform/Log.h"
#include "platform/Services.h"

#include <string>
#include <string_view>

namespace orchard {

// Adverts without a network: every call the game makes is written to the log, loads finish on
// the next frame, and what would be an advert is a clearly marked placeholder that the window
// draws. Nothing is sent anywhere and nothing about the player is kept.
class LocalAdService final : public AdService {
public:
    explicit LocalAdService(const Log& log) : log(log) {}

    void initialize() override;
    void listen(AdListener bannerEvents, AdListener rewardedVideoEvents) override;
    std::string deviceId() const override { return "local-desktop"; }
    void loadBanner(std::string_view unitId, const AdRequest& request) override;
    void showBanner() override;
    void hideBanner() override;
    void loadInterstitial(std::string_view unitId, const AdRequest& request) override;
    bool isInterstitialReady() const override { return interstitial == Load::loaded; }
    void showInterstitial() override;
    void loadRewardedVideo(std::string_view unitId, const AdRequest& request) override;
    bool isRewardedVideoReady() const override { return rewardedVideo == Load::loaded; }
    void showRewardedVideo() override;

    // Finishes the loads asked for since the last frame, as a network would a moment later.
    void deliverLoads();
    bool bannerOnScreen() const { return banner == Load::loaded && bannerVisible; }
    bool interstitialOnScreen() const { return interstitialShowing; }
    // The player's tap on the placeholder.
    void closeInterstitial();

private:
    enum class Load { none, loading, loaded };
    void note(const std::string& call) const;
    static std::string describe(std::string_view unitId, const AdRequest& request);
    void tell(const AdListener& listener, AdEvent event) const;

    const Log& log;
    AdListener bannerEvents;
    AdListener rewardedVideoEvents;
    Load banner = Load::none;
    Load interstitial = Load::none;
    Load rewardedVideo = Load::none;
    bool bannerVisible = false;
    bool interstitialShowing = false;
};

} // namespace orchard
