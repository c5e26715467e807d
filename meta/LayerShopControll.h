#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"
#include "platform/Weak.h"

#include <functional>
#include <string>

namespace orchard {

class Engine;
class GameObject;

// The shop layer: the item page and the coin page behind two tabs, a close button, and the
// purchase popup it opens for an entry. Closing plays the hide animation, then the layer goes;
// every opening makes a new layer.
class LayerShopControll : public Component {
public:
    Weak<GameObject> LayerItem;
    Weak<GameObject> LayerCoin;
    std::string LayerPopupBuyItem = "Prefabs/Shop/PopupBuyItem";
    Weak<GameObject> btnCloseLayer;
    Weak<GameObject> btnItem;
    Weak<GameObject> btnCoin;

    std::string itemLayerOn = "art/ui/shop/tabItemsOn";
    std::string itemLayerOff = "art/ui/shop/tabItemsOff";
    std::string coinLayerOn = "art/ui/shop/tabCoinsOn";
    std::string coinLayerOff = "art/ui/shop/tabCoinsOff";
    // The tab not selected, and the selected one, a little taller.
    Vec3 scaleCurrent{1.f, 1.f, 1.f};
    Vec3 scaleClick{1.f, 1.1f, 1.f};
    Weak<GameObject> parent;
    // How long the hide animation plays before the layer is removed.
    float hideSeconds = 0.5f;
    // The page shown when the layer starts.
    bool openOnCoinPage = false;
    // Told once when the player closes the shop, for whoever opened it.
    std::function<void()> onClosed;

    // The shop layer that started last in this game, while it is there.
    static LayerShopControll* layerShopControll(Engine& engine) { return current(engine).get(); }

    void start() override;
    void btnItemClick();
    void btnCoinClick();
    void btnCloseClick();
    // Opens the purchase popup unless one is open already; the name is the entry's, unused here.
    GameObject* ShowPopupBuy(const std::string& name);

    bool showsCoinPage() const { return coinPage; }
    bool isClosing() const { return closing; }
    // The popup over the layer, if one is open.
    GameObject* popup() const { return openPopup.get(); }

private:
    struct Current {
        Weak<LayerShopControll> layer;
    };
    static Weak<LayerShopControll>& current(Engine& engine);
    void showPage(bool coins);

    bool coinPage = false;
    bool closing = false;
    Weak<GameObject> openPopup;
};

} // namespace orchard
