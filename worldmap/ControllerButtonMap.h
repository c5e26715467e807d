#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <string>

namespace orchard {

class Engine;
class Log;

// The world map's buttons and counters: the level popup and its Play button, the shop, the
// lucky spin, more games, the coins and baskets held, and back to the main menu.
class ControllerButtonMap : public Component {
public:
    // Where shop layers open, where spin layers open, the more-games layer, the level popup
    // (with its animator) and the scene fade.
    Weak<GameObject> LayerParent;
    Weak<GameObject> LayerSpin;
    Weak<GameObject> LayerMore;
    Weak<GameObject> LayerLoadLevel;
    Weak<GameObject> FadeScene;
    Weak<GameObject> btnPlay;
    Weak<GameObject> _btnShop;
    Weak<GameObject> ButtonSpin;
    Weak<GameObject> btnMore;
    Weak<GameObject> btnCloseMore;
    // The on-screen back button; the back key (Escape) does the same.
    Weak<GameObject> btnBack;
    Weak<TextMesh> txtTotalCoin;
    Weak<TextMesh> txtTotalBasket;
    std::string shopTemplate = "Prefabs/Shop/LayerShop";
    std::string spinTemplate = "Prefabs/Spin/LayerSpin";
    std::string levelScene = "GamePlay";
    int menuBuildIndex = 0;

    int totalBasket = 0;
    float totalCoin = 0.f;

    static ControllerButtonMap* of(Engine& engine);

    void start() override;
    void update() override;
    void ChangeLevel();
    void btnChooseLevel();
    void btnCloseLayer();
    void btnShop();
    void ButtonSpinClick();
    void ButtonMoreGameClick();
    void ButtonCloseMoreClick();
    // Opens a shop layer at once, on its coin page when asked (the lucky spin asks for coins).
    void openShop(bool coinPage);
    bool isPopupOpen() const { return popupOpen; }

private:
    void showCounts(const Log& log);
    void punch(const Weak<GameObject>& button);
    void popupAnimation(const char* trigger);
    Routine LoadLevel();
    Routine OpenShopLater();
    Weak<Animator> AnimLayerLoadLevel;
    bool popupOpen = false;
};

} // namespace orchard
