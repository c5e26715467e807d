#pragma once

#include "platform/Component.h"
#include "platform/Weak.h"

namespace orchard {

class Engine;

// The game's advert manager: it keeps one interstitial loading or loaded for the whole game, and
// shows it at scene changes. The first one made stays across scene loads; later copies go.
class AdManager : public Component {
public:
    // The manager of this game, or null when none was made.
    static AdManager* of(Engine& engine) { return current(engine).get(); }

    void awake() override;
    // Shows the interstitial when it has loaded; either way the next one starts loading, so a
    // second call straight after finds only a fresh, unloaded one.
    void ShowInterstitial();

private:
    struct Current {
        Weak<AdManager> manager;
    };
    static Weak<AdManager>& current(Engine& engine);
};

} // namespace orchard
