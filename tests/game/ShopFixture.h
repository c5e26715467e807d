#pragma once

#include "engine/GameEvents.h"
#include "meta/LayerShopControll.h"
#include "meta/LayerSpinControll.h"
#include "meta/PopupBuyItem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/LuckySpin.h"
#include "scenes/ShopTemplates.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orchard::testing {

// The lucky spin opened over an empty map scene, with the shop its coin offer leads to, after its
// first frame.
inline LayerSpinControll* openSpinOverEmptyMap(Engine& engine) {
    registerShopTemplates(engine.templates());
    registerSpinTemplates(engine.templates());
    engine.registerScene("GameMap", [](Scene&) {});
    engine.loadSceneNow("GameMap");
    LayerSpinControll* spin = openLuckySpin(engine.activeScene());
    engine.step();
    return spin;
}

// A shop opened over an empty map scene, clicked the way the simulator clicks buttons.
class ShopGame {
public:
    // Without coins given, the store keeps the balance it has.
    explicit ShopGame(std::optional<int> coins, std::unique_ptr<PrefsStore> prefs = nullptr) {
        engine.log().setSink(log.sink());
        if (prefs) {
            engine.setPrefs(std::move(prefs));
        }
        if (coins) {
            engine.prefs().setInt("totalcoin", *coins);
        }
        registerShopTemplates(engine.templates());
        engine.registerScene("GameMap", [](Scene&) {});
        engine.loadSceneNow("GameMap");
        GameEvents::of(engine).subscribe([this](const GameEvent& event) { events.push_back(event); });
    }

    LayerShopControll* open(ShopPage page = ShopPage::items) {
        LayerShopControll* shop = openShop(engine.activeScene(), page);
        engine.step();
        return shop;
    }
    // By name, or by a path from a root object; false when there is nothing to click.
    bool click(const std::string& path) {
        const size_t slash = path.find('/');
        GameObject* target = engine.find(path.substr(0, slash));
        if (target && slash != std::string::npos) {
            target = target->findChild(path.substr(slash + 1));
        }
        if (target) {
            engine.input().click(*target);
        }
        return target != nullptr;
    }
    void clickTimes(const std::string& path, int times) {
        for (int i = 0; i < times; ++i) {
            click(path);
        }
    }
    // Opens the popup of an entry and lets it start.
    PopupBuyItem* choose(const std::string& item) {
        click("LayerShop/LayerItem/" + item);
        engine.step();
        return popup();
    }
    PopupBuyItem* popup() {
        LayerShopControll* shop = LayerShopControll::layerShopControll(engine);
        GameObject* shown = shop ? shop->popup() : nullptr;
        return shown ? shown->getComponent<PopupBuyItem>() : nullptr;
    }
    int stored(const std::string& key) { return engine.prefs().getInt(key); }
    std::vector<GameEvent> heard(GameEventType type) const {
        std::vector<GameEvent> found;
        for (const GameEvent& event : events) {
            if (event.type == type) {
                found.push_back(event);
            }
        }
        return found;
    }

    Engine engine;
    LogCapture log;
    std::vector<GameEvent> events;
};

} // namespace orchard::testing
