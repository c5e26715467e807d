#pragma once

#include "meta/ShopItems.h"
#include "platform/Component.h"
#include "platform/Vec.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <string>
#include <vector>

namespace orchard {

// The purchase popup of one shop entry: a quantity from 1 to 99, its total price, and Buy. Paying
// and the bought count go to the store together in one write; two seconds later the popup is
// ready again and whoever shows counts hears that they changed.
class PopupBuyItem : public Component {
public:
    Weak<TextMesh> txtCountItem;
    Weak<TextMesh> txtThanhTien;
    Weak<GameObject> btnTang;
    Weak<GameObject> btnGiam;
    Weak<GameObject> buyItem;
    Weak<GameObject> closeLayer;
    Weak<GameObject> ButtonAskCoin;
    Weak<GameObject> imageItem;
    // One picture per entry, in the order of shopItems.
    std::vector<std::string> lstSpriteItem;
    Weak<GameObject> buyItemComplete;
    Weak<GameObject> effectBuyComplete;
    Weak<GameObject> LayerAskBuyCoin;

    int countItem = 1;
    int giatien = defaultUnitPrice;
    int tongtien = 0;
    int totalCoin = 0;
    // How long the close and the go-to-coins punches play before the popup goes.
    float closeSeconds = 0.5f;
    float toCoinsSeconds = 0.6f;

    void start() override;
    void update() override;
    void plusOne();
    void minusOne();
    void BuyItem();
    void closePopup();
    void goToCoins();

private:
    void wireButtons();
    void pay();
    void showBurst();
    void readyAgain();
    Routine hideEffectLater();
    static Routine creditLater(Engine& engine, Weak<PopupBuyItem> popup, std::string item, int quantity);

    // The "item" value read when the popup started.
    std::string itemName;
    Vec3 imageScale{1.f, 1.f, 1.f};
    bool leaving = false;
};

} // namespace orchard
