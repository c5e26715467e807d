#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orchard {

// What the game needs from the device around it. Each has a null implementation so the core,
// the tests and the simulator run without a sound card, an advert network or a browser.

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void playOnce(std::string_view clip) = 0;
    virtual void playMusic(std::string_view clip) = 0;
    virtual void pauseMusic() = 0;
};

class NullSoundOutput final : public SoundOutput {
public:
    void playOnce(std::string_view) override {}
    void playMusic(std::string_view) override {}
    void pauseMusic() override {}
};

// A request for an advert; the named test devices get test adverts only.
struct AdRequest {
    std::vector<std::string> testDevices;
};

// What an advert can tell the game. Banners send loaded, failedToLoad, opened, closed and
// leftApplication; the rewarded video sends all of them.
enum class AdEvent { loaded, failedToLoad, opened, started, rewarded, closed, leftApplication };

using AdListener = std::function<void(AdEvent event, std::string_view message)>;

// An advert network. Loads finish later and are told through the listeners; the game never waits
// on one.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void initialize() = 0;
    virtual void listen(AdListener banner, AdListener rewardedVideo) = 0;
    // This device's own name, for naming it as a test device.
    virtual std::string deviceId() const = 0;
    // A banner of the standard size along the bottom of the screen.
    virtual void loadBanner(std::string_view unitId, const AdRequest& request) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    // Releases the current interstitial, if any, and starts loading a new one.
    virtual void loadInterstitial(std::string_view unitId, const AdRequest& request) = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual void loadRewardedVideo(std::string_view unitId, const AdRequest& request) = 0;
    virtual bool isRewardedVideoReady() const = 0;
    virtual void showRewardedVideo() = 0;
};

// No network: nothing ever loads, so nothing ever shows.
class NullAdService : public AdService {
public:
    void initialize() override {}
    void listen(AdListener, AdListener) override {}
    std::string deviceId() const override { return {}; }
    void loadBanner(std::string_view, const AdRequest&) override {}
    void showBanner() override {}
    void hideBanner() override {}
    void loadInterstitial(std::string_view, const AdRequest&) override {}
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override {}
    void loadRewardedVideo(std::string_view, const AdRequest&) override {}
    bool isRewardedVideoReady() const override { return false; }
    void showRewardedVideo() override {}
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the system accepted the address.
    virtual bool open(std::string_view url) = 0;
};

class NullUrlOpener final : public UrlOpener {
public:
    bool open(std::string_view) override { return false; }
};

class PictureDownloader {
public:
    virtual ~PictureDownloader() = default;
    // Calls back once: with the picture's bytes, or with ok false when it could not be had.
    virtual void download(std::string_view url, std::function<void(bool ok, std::string bytes)> done) = 0;
};

class NullPictureDownloader final : public PictureDownloader {
public:
    void download(std::string_view, std::function<void(bool, std::string)> done) override {
        if (done) {
            done(false, {});
        }
    }
};

} // namespace orchard
