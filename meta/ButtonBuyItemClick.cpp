#include "meta/ButtonBuyItemClick.h"

#include "meta/LayerShopControll.h"
#include "platform/Engine.h"

namespace orchard {

// The popup reads "item" on its first frame, so storing it after opening the popup is in time.
void ButtonBuyItemClick::onPointerClick() {
    engine().tweens().punchScale(gameObject(), {0.5f, 0.5f, 0.f}, 0.5f);
    if (gameObject().tag != "buyItem") {
        return;
    }
    LayerShopControll* shop = LayerShopControll::layerShopControll(engine());
    if (shop && shop->ShowPopupBuy(gameObject().name)) {
        engine().prefs().setString("item", gameObject().name);
    }
}

} // namespace orchard
