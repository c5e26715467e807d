/*
 * Runs the four boosters of the item tray, from button to board. pressButton arms a booster or
 * turns to the shop when none is left, and cellPressed then hands the pressed cell to the armed
 * one. Each use checks the cell, reports the outcome through tell, and spends one from the saved
 * data only if accepted. The table of items ties each booster to its name, save key, armed flag
 * and cached count, so the shared code needs no case for each. The hammer and the hand stretch
 * over time and keep extra state that AllButtonNormal resets.
 */
#include "extras/GP_TrayItem.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/PieceDefinition.h"
#include "extras/GP_PieceScripts.h"
#include "meta/Data.h"
#include "pieces/SpecialFive.h"
#include "platform/Engine.h"

#include <cstdlib>

namespace orchard {

namespace {

// The hammer's piece goes, and the board shakes, this long after the press.
constexpr double hammerStrikeDelay = 1.0;
constexpr Vec3 hammerShake{-0.2f, -0.3f, 0.f};
constexpr float hammerShakeTime = 0.5f;
// A piece made by the medicine bottle is kept out of lines this long.
constexpr float medicineLockTime = 0.3f;

// The filled check has to come first, since only a filled cell has a piece to ask.
bool takesBooster(const Board& cell) {
    return cell.isFilled() && !cell.piece()->markedForDestroy;
}

// The hand moves only pieces that could be swapped by a drag, and none that are on their way.
bool handMayMove(Board& cell) {
    return takesBooster(cell) && cell.panel && cell.panel->isSwitchable() && !cell.isFalling;
}

bool areSideBySide(const ArrayRef& a, const ArrayRef& b) {
    // Exactly one step apart: (2,3) and (2,4) give 1, a diagonal neighbour gives 2, and the same
    // cell gives 0.
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) == 1;
}

GameObject* childAt(const GameObject& object, size_t index) {
    std::vector<GameObject*> children = object.children();
    return index < children.size() ? children[index] : nullptr;
}

GP_PieceScripts* bombOf(const Board& cell) {
    GameObject* visual = cell.isFilled() ? cell.piece()->visual() : nullptr;
    auto* bomb = visual ? visual->getComponent<GP_PieceScripts>() : nullptr;
    return bomb && bomb->isLiveBomb() ? bomb : nullptr;
}

} // namespace

// item() uses the booster's numeric value as the index, so the rows must stand in the order of the
// enum.
const std::array<GP_TrayItem::Item, 4> GP_TrayItem::items = {{
    {Booster::binhthuoc, "binhthuoc", Data::keyBinhThuoc, &GP_TrayItem::binhthuocClicked,
     &GP_TrayItem::countBinhThuoc},
    {Booster::binhxit, "binhxit", Data::keyBinhXit, &GP_TrayItem::binhxitClicked, &GP_TrayItem::countBinhXit},
    {Booster::bantay, "bantay", Data::keyBanTay, &GP_TrayItem::bantayClicked, &GP_TrayItem::countBanTay},
    {Booster::bua, "bua", Data::keyBua, &GP_TrayItem::buaClicked, &GP_TrayItem::countBua},
}};

const GP_TrayItem::Item& GP_TrayItem::item(Booster booster) {
    return items[static_cast<size_t>(booster)];
}

// A purchase reaches the store two seconds after it is made, in the shop or anywhere else.
void GP_TrayItem::awake() {
    // The listener captures this directly, so it must be removed before the tray goes, as
    // onDestroy does.
    purchases = GameEvents::of(engine()).subscribe([this](const GameEvent& event) {
        if (event.type == GameEventType::purchaseCredited) {
            GetDataItem();
        }
    });
}

void GP_TrayItem::start() {
    GetDataItem();
}

void GP_TrayItem::onDestroy() {
    GameEvents::of(engine()).unsubscribe(purchases);
}

void GP_TrayItem::ButtonClick() {
    if (Animator* tray = anim.get()) {
        tray->play(showTrayItem ? "TrayItemHide" : "TrayItemShow");
    }
    showTrayItem = !showTrayItem;
    // Opening as well as closing the tray disarms whatever was armed.
    AllButtonNormal();
}

void GP_TrayItem::pressButton(Booster booster) {
    if (isLocked(booster)) {
        return;
    }
    // An empty booster is never armed; its name is stored under "item" before the shop opens.
    if (count(booster) <= 0) {
        engine().prefs().setString("item", item(booster).name);
        ShowLayerShop();
        return;
    }
    // A second press on the armed button takes the choice back. Arming costs nothing, as a booster
    // is spent only when used on a cell.
    if (isArmed(booster)) {
        AllButtonNormal();
        return;
    }
    this->*item(booster).armedFlag = true;
}

void GP_TrayItem::GetDataItem() {
    for (const Item& each : items) {
        this->*each.cachedCount = Data::GetCount(engine().prefs(), engine().log(), each.key);
    }
}

void GP_TrayItem::AllButtonNormal() {
    for (const Item& each : items) {
        this->*each.armedFlag = false;
    }
    hammerStriking = false;
    handSwapPaid = false;
    // Forgets a first cell picked with the hand, so the next press with it starts a new pair.
    countInput = 0;
}

// A swap dragged while the hand is armed stands thanks to the hand, so it uses one too.
void GP_TrayItem::spend() {
    // After a tapped swap useHand has already paid and set handSwapPaid, so this only disarms; a
    // dragged swap pays here.
    if (!handSwapPaid && countBanTay > 0) {
        spendOne(Booster::bantay);
    }
    AllButtonNormal();
}

void GP_TrayItem::ShowLayerShop() {
    shopRequested = true;
    if (!openShop) {
        engine().log().write("No shop to open");
        return;
    }
    // Set only when there is a shop to open, because cellPressed ignores the board while it is
    // true.
    showShop = true;
    openShop(*this);
}

bool GP_TrayItem::isArmed(Booster booster) const {
    return this->*item(booster).armedFlag;
}

bool GP_TrayItem::isLocked(Booster booster) const {
    const std::optional<Booster> inUse = armed();
    // While one booster is armed the others are locked, but its own button still works so it can
    // be disarmed. A falling hammer locks all of them.
    return (inUse && *inUse != booster) || hammerStriking;
}

int GP_TrayItem::count(Booster booster) const {
    return this->*item(booster).cachedCount;
}

std::optional<GP_TrayItem::Booster> GP_TrayItem::armed() const {
    for (const Item& each : items) {
        if (isArmed(each.booster)) {
            return each.booster;
        }
    }
    return std::nullopt;
}

void GP_TrayItem::cellPressed(int x, int y) {
    GameManager* gm = BrixUtils::gm(engine());
    // The use methods rely on this check and take the manager and the cell as given.
    if (showShop || !gm || !gm->isInside(x, y)) {
        return;
    }
    Board& cell = gm->iBoard(x, y);
    if (buaClicked) {
        useHammer(cell);
    } else if (bantayClicked) {
        useHand(cell);
    } else if (binhxitClicked) {
        useSpray(cell);
    } else if (binhthuocClicked) {
        useMedicine(cell);
    }
}

// The piece stays, and may still be matched or moved, until the hammer lands a second later.
void GP_TrayItem::useHammer(Board& cell) {
    if (!takesBooster(cell)) {
        tell(Booster::bua, cell, false);
        return;
    }
    tell(Booster::bua, cell, true);
    // Passes coordinates, not the cell, so the routine looks the cell up again after its wait.
    startRoutine(DestroyObject(cell.x(), cell.y()));
    buaClicked = false;
    // Takes over from the armed flag: further presses on the board do nothing, and the buttons
    // stay locked until DestroyObject resets them.
    hammerStriking = true;
    // Paid at the press, so the hammer is used up even if a line takes the piece before it lands.
    spendOne(Booster::bua);
}

Routine GP_TrayItem::DestroyObject(int x, int y) {
    co_await wait(hammerStrikeDelay);
    if (GameObject* board = GameManagerPanel.get()) {
        engine().tweens().shakePosition(*board, hammerShake, hammerShakeTime);
    }
    GameManager* gm = BrixUtils::gm(engine());
    Board* cell = gm ? &gm->iBoard(x, y) : nullptr;
    // A piece a line took meanwhile is gone already; its cell belongs to the match now.
    if (cell && takesBooster(*cell)) {
        // The visual is reached through the piece, so it has to go before the cell lets the piece
        // go.
        if (GameObject* visual = cell->piece()->visual()) {
            scene().destroy(*visual);
        }
        cell->setPiece(nullptr);
        cell->isBeingDelayed = false;
        cell->isFalling = false;
    }
    // Runs whether or not a piece was removed, or the buttons would stay locked.
    AllButtonNormal();
}

void GP_TrayItem::useHand(Board& cell) {
    const ArrayRef here = *cell.arrayRef;
    // The hand needs two presses: the first only remembers the cell and costs nothing, the second
    // pays and swaps.
    if (countInput == 0) {
        if (!handMayMove(cell)) {
            tell(Booster::bantay, cell, false);
            return;
        }
        tell(Booster::bantay, cell, true);
        pos1 = here;
        countInput = 1;
        return;
    }
    GameManager* gm = BrixUtils::gm(engine());
    // The first cell is checked again because its piece may have changed since it was picked. A
    // refusal keeps that pick, so another neighbour can still be tried.
    if (!areSideBySide(pos1, here) || !handMayMove(cell) || !handMayMove(gm->iBoard(pos1))) {
        tell(Booster::bantay, cell, false);
        return;
    }
    tell(Booster::bantay, cell, true);
    pos2 = here;
    countInput = 0;
    // Set before the swap starts, so that spend() does not take a second hand for it.
    handSwapPaid = true;
    spendOne(Booster::bantay);
    gm->startRoutine(gm->switchPositions(pos1[0], pos1[1], pos2[0], pos2[1]));
}

// A defused bomb still looks like one to the spray: spraying it again uses another bottle.
void GP_TrayItem::useSpray(Board& cell) {
    GP_PieceScripts* bomb = bombOf(cell);
    if (!bomb) {
        tell(Booster::binhxit, cell, false);
        return;
    }
    tell(Booster::binhxit, cell, true);
    for (size_t part : {0u, 1u}) {
        if (GameObject* shown = childAt(bomb->gameObject(), part)) {
            shown->setActive(false);
        }
    }
    // Disabling the component stops its countdown. isBomb stays set, which is why bombOf still
    // finds it afterwards.
    bomb->setEnabled(false);
    spendOne(Booster::binhxit);
    AllButtonNormal();
}

void GP_TrayItem::useMedicine(Board& cell) {
    GameManager* gm = BrixUtils::gm(engine());
    GameObject* kinds = gm->pieceManager.get();
    auto* five = kinds ? kinds->getComponent<SpecialFive>() : nullptr;
    // Without a SpecialFive to turn into, the bottle is refused and none is spent.
    if (!five || !medicineTakes(cell)) {
        tell(Booster::binhthuoc, cell, false);
        return;
    }
    tell(Booster::binhthuoc, cell, true);
    cell.convertToSpecial(five, 0);
    cell.panelHit();
    // The lock follows the conversion, so it holds the new piece and not the one it replaced.
    gm->lockJustCreated(cell.x(), cell.y(), medicineLockTime);
    spendOne(Booster::binhthuoc);
    AllButtonNormal();
}

// A worm is the level's to collect and never turns into a five.
bool GP_TrayItem::medicineTakes(const Board& cell) const {
    // takesBooster comes first, so the role is asked only of a filled cell.
    return takesBooster(cell) && cell.pd()->role() != PieceRole::worm;
}

void GP_TrayItem::spendOne(Booster booster) {
    Data::RemoveData(engine().prefs(), item(booster).key, 1);
    // Reads the counts back from the saved data instead of lowering the cached one, so the two
    // cannot drift apart.
    GetDataItem();
}

// Refusals are reported too, told apart by accepted. The use methods call this before they change
// the cell, so listeners are told of the use ahead of its effect.
void GP_TrayItem::tell(Booster booster, const Board& cell, bool accepted) {
    GameEvents::of(engine()).emit({.type = GameEventType::booster,
                                   .x = cell.x(),
                                   .y = cell.y(),
                                   .kind = item(booster).name,
                                   .accepted = accepted});
}

} // namespace orchard
