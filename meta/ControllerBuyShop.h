#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

namespace orchard {

// A page switcher for shops laid out as two scrolling pages with animated tabs.
class ControllerBuyShop : public Component {
public:
    Weak<GameObject> ScrollViewCoin;
    Weak<GameObject> ScrollViewItem;
    Weak<GameObject> btnCoin;
    Weak<GameObject> btnItem;

    void start() override;
    void btnBuyCoin();
    void btnBuyItem();

private:
    void showPage(bool coins);

    Weak<Animator> btnCoinAnim;
    Weak<Animator> btnItemAnim;
};

} // namespace orchard
