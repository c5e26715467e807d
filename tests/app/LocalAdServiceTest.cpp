#include "app/LocalAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orchard;

// An interstitial can be shown only once its load has come in, and stays on screen until the
// player's tap, whatever loads meanwhile; the banner shows only loaded and not hidden.
TEST(LocalAdService, PlaceholdersShowWhenLoadedAndTheInterstitialWaitsForATap) {
    LogCapture lines;
    Log log(lines.sink());
    LocalAdService adverts(log);
    std::vector<AdEvent> bannerEvents;
    adverts.listen([&bannerEvents](AdEvent event, std::string_view) { bannerEvents.push_back(event); }, {});
    adverts.loadBanner("banner", AdRequest{{"SIMULATOR"}});
    adverts.hideBanner();
    adverts.loadInterstitial("interstitial", {});
    adverts.showInterstitial();
    EXPECT_FALSE(adverts.interstitialOnScreen()) << "not loaded yet";
    adverts.deliverLoads();
    EXPECT_EQ(bannerEvents, std::vector<AdEvent>{AdEvent::loaded});
    EXPECT_FALSE(adverts.bannerOnScreen());
    adverts.showBanner();
    EXPECT_TRUE(adverts.bannerOnScreen());
    adverts.showInterstitial();
    adverts.loadInterstitial("interstitial", {});
    adverts.deliverLoads();
    EXPECT_TRUE(adverts.interstitialOnScreen());
    EXPECT_TRUE(adverts.isInterstitialReady()) << "the next one is ready behind the card";
    adverts.closeInterstitial();
    EXPECT_FALSE(adverts.interstitialOnScreen());
    EXPECT_EQ(lines.lines[1], "Local adverts: load banner banner, test device SIMULATOR");
    EXPECT_EQ(lines.lines.size(), 9u) << "every call is written down";
}
