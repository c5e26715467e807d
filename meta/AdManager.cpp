#include "meta/AdManager.h"

#include "platform/Engine.h"

namespace orchard {

Weak<AdManager>& AdManager::current(Engine& engine) {
    return engine.context<Current>().manager;
}

void AdManager::awake() {
    AdManager* existing = of(engine());
    if (existing && existing != this) {
        scene().destroy(gameObject());
        return;
    }
    if (!existing) {
        current(engine()) = weakOf(*this);
        engine().keepAcrossLoads(gameObject());
        engine().ads().loadInterstitial();
    }
}

void AdManager::ShowInterstitial() {
    AdService& ads = engine().ads();
    if (ads.isInterstitialReady()) {
        ads.showInterstitial();
    }
    ads.loadInterstitial();
}

} // namespace orchard
