#pragma once

#include "engine/CellPressHandler.h"
#include "engine/Enums.h"
#include "engine/GameEvents.h"
#include "engine/SwapBooster.h"
#include "platform/Routine.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace orchard {

class Board;

// The booster tray: the counts of the four boosters, which one is armed, and what the armed one
// does to the next cell pressed. The swap logic asks whether the hand is armed and disarms it
// after use; the tray's look is drawn from these fields and never read back.
class GP_TrayItem : public SwapBooster, public CellPressHandler {
public:
    // The boosters in the order of their buttons on the tray.
    enum class Booster { binhthuoc, binhxit, bantay, bua };
    struct Item {
        Booster booster;
        // The button's object name, which is also what the shop is asked to sell.
        const char* name;
        const char* key;
        bool GP_TrayItem::*armedFlag;
        int GP_TrayItem::*cachedCount;
    };
    static const std::array<Item, 4> items;

    bool buaClicked = false;
    bool bantayClicked = false;
    bool binhxitClicked = false;
    bool binhthuocClicked = false;
    // From a hammer's press until its piece is gone the other boosters stay locked.
    bool hammerStriking = false;
    bool showTrayItem = true;
    // The shop layer is open; cell presses are ignored.
    bool showShop = false;
    // A booster with none left asked for the shop.
    bool shopRequested = false;
    int countInput = 0;
    // The hand's swap of its two cells is under way, and its hand already counted off.
    bool handSwapPaid = false;
    ArrayRef pos1{};
    ArrayRef pos2{};
    int countBinhThuoc = 3;
    int countBinhXit = 3;
    int countBanTay = 3;
    int countBua = 3;
    // The board, shaken by the hammer.
    Weak<GameObject> GameManagerPanel;
    Weak<Animator> anim;
    // Opens the shop layer; while none is set, asking for the shop only writes a line to the log.
    std::function<void(GP_TrayItem&)> openShop;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ButtonClick();
    void BinhThuoc() { pressButton(Booster::binhthuoc); }
    void BinhXit() { pressButton(Booster::binhxit); }
    void BanTay() { pressButton(Booster::bantay); }
    void Bua() { pressButton(Booster::bua); }
    void pressButton(Booster booster);
    void GetDataItem();
    void AllButtonNormal();
    void ShowLayerShop();

    bool isArmed(Booster booster) const;
    // Locked while another booster is armed or the hammer is still striking.
    bool isLocked(Booster booster) const;
    int count(Booster booster) const;
    std::optional<Booster> armed() const;
    static const Item& item(Booster booster);

    // The hand lets a swap stand without a line, its own or one the player drags while it is armed.
    bool keepsNextSwap() const override { return bantayClicked; }
    void spend() override;
    void cellPressed(int x, int y) override;

private:
    void useHammer(Board& cell);
    void useHand(Board& cell);
    void useSpray(Board& cell);
    void useMedicine(Board& cell);
    bool medicineTakes(const Board& cell) const;
    void spendOne(Booster booster);
    void tell(Booster booster, const Board& cell, bool accepted);
    Routine DestroyObject(int x, int y);

    GameEvents::SubscriptionId purchases = 0;
};

} // namespace orchard
