#pragma once

#include <functional>
#include <string>
#include <string_view>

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

class AdService {
public:
    virtual ~AdService() = default;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;
    // Calls back with true when the player watched the advert to its end.
    virtual void showRewardedVideo(std::function<void(bool watched)> done) = 0;
};

class NullAdService final : public AdService {
public:
    void showBanner() override {}
    void hideBanner() override {}
    void loadInterstitial() override {}
    bool isInterstitialReady() const override { return false; }
    void showInterstitial() override {}
    void showRewardedVideo(std::function<void(bool)> done) override {
        if (done) {
            done(false);
        }
    }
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
