/*
 * Puts a parsed level into play: cell panels first, then limits and star scores, then the item
 * goal and its mission items. LoadJsonData drives this, and the panels are placed even when there
 * is no WinningConditions to take the rest. SetupTypefruit builds the items and passes each to
 * addWormItem or addFruitItem, which append to ListQuaMission, ListTextMesh and missions together.
 * The three lists stay parallel, so one index means the same item in all of them.
 */
#include "level/GP_ConfigData.h"

#include "engine/Board.h"
#include "engine/BoardPanel.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/PanelDefinition.h"
#include "level/GP_ClassData.h"
#include "level/WinningConditions.h"
#include "platform/Engine.h"

#include <memory>
#include <string>
#include <string_view>

namespace orchard {

namespace {

// A worm item's count is drawn larger than a fruit item's.
constexpr float wormCountScale = 1.5f;

// The built mission item: the icon (child 0) and the count text (child 1).
struct MissionItem {
    GameObject& object;
    // Either pointer is null when the built object lacks that child or component, so both are
    // tested before use.
    SpriteRenderer* icon;
    TextMesh* count;
};

void setShown(const Weak<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) {
        target->setActive(shown);
    }
}

GameObject* childAt(const GameObject& object, size_t index) {
    std::vector<GameObject*> children = object.children();
    return index < children.size() ? children[index] : nullptr;
}

template <class T> T* componentOfChild(const GameObject& object, size_t index) {
    GameObject* child = childAt(object, index);
    return child ? child->getComponent<T>() : nullptr;
}

// "fruits/apple" gives "apple"; a path without a slash is already the name.
std::string_view iconName(std::string_view spritePath) {
    const size_t slash = spritePath.rfind('/');
    return slash == std::string_view::npos ? spritePath : spritePath.substr(slash + 1);
}

// A short list reads as zeros: with counts {3}, index 1 gives 0.
int countAt(const std::vector<int>& counts, size_t index) {
    return index < counts.size() ? counts[index] : 0;
}

// A missing text becomes an empty handle rather than a skipped entry, which keeps ListTextMesh in
// step with the other lists.
Weak<TextMesh> weakText(TextMesh* text) {
    return text ? Component::weakOf(*text) : Weak<TextMesh>();
}

// "num" runs row by row from the bottom row; entries past the last cell are never read.
void applyPanels(const GP_ClassData& level, GameManager& gm,
                 const std::vector<PanelDefinition*>& panelScripts) {
    // The index advances in the inner loop's header, so a skipped cell still uses up its entry. On
    // a board 9 cells wide, x = 2, y = 1 reads num[11].
    size_t i = 0;
    for (int y = 0; y < gm.boardHeight; ++y) {
        for (int x = 0; x < gm.boardWidth; ++x, ++i) {
            if (i >= level.num.size() || level.num[i] < 0 ||
                static_cast<size_t>(level.num[i]) >= panelScripts.size()) {
                continue;
            }
            Board& cell = gm.iBoard(x, y);
            cell.panel =
                std::make_unique<BoardPanel>(panelScripts[static_cast<size_t>(level.num[i])], -1, &cell);
        }
    }
}

void applyLimitsAndScore(const GP_ClassData& level, WinningConditions& wc) {
    wc.isTimerGame = level.targetTime;
    wc.TimeGiven = level.timeGiven;
    wc.isMaxMovesGame = level.targetMove;
    wc.allowedMoves = level.move;
    // The score settings are on for every level, but isWon lets the score decide only when there
    // is neither a fruit nor a worm goal.
    wc.scoreRequiredWin = true;
    wc.scoreEndsGame = true;
    wc.isScoreGame = true;
    wc.scoreToReach = level.score1;
    wc.scoreMilestone2 = level.score2;
    wc.scoreMilestone3 = level.score3;
}

void addWormItem(const MissionItem& item, size_t kind, const GP_ClassData& data,
                 const std::vector<std::string>& wormIcons, WinningConditions* wc) {
    if (item.icon && kind < wormIcons.size()) {
        item.icon->sprite = wormIcons[kind];
    }
    if (GameObject* countObject = childAt(item.object, 1)) {
        // This multiplies the scale the item already has, so it must run once per built item; a
        // second pass would make it 2.25 times as large.
        countObject->transform.localScale = countObject->transform.localScale * wormCountScale;
    }
    const int worms = countAt(data.soluongSau, kind);
    if (item.count) {
        item.count->text = std::to_string(worms);
    }
    if (wc) {
        wc->ListQuaMission.push_back(item.object.handle());
        wc->ListTextMesh.push_back(weakText(item.count));
        // Both numbers start at the full count, the same one the text shows.
        wc->missions.push_back({worms, worms});
    }
}

// A fruit without an icon is still shown, but it is kept out of the lists and so out of the goal.
void addFruitItem(const MissionItem& item, const MissionType& mission,
                  const std::vector<std::string>& fruitIcons, WinningConditions* wc) {
    if (item.count) {
        item.count->text = std::to_string(mission.amount);
    }
    for (const std::string& spritePath : fruitIcons) {
        // The match is exact and the first icon that fits ends the search, so an item enters the
        // lists once at most.
        if (iconName(spritePath) != mission.name) {
            continue;
        }
        if (item.icon) {
            item.icon->sprite = spritePath;
        }
        // A caught fruit finds its item by this name.
        item.object.name = mission.name;
        if (wc) {
            wc->ListQuaMission.push_back(item.object.handle());
            wc->ListTextMesh.push_back(weakText(item.count));
            wc->missions.push_back({mission.amount, mission.amount});
        }
        return;
    }
}

} // namespace

void GP_ConfigData::LoadJsonData(const GP_ClassData& level, GameManager& gm,
                                 const std::vector<PanelDefinition*>& panelScripts) {
    applyPanels(level, gm, panelScripts);
    WinningConditions* wc = WinningConditions::of(engine());
    if (!wc) {
        engine().log().write("No WinningConditions to take the level goals");
        return;
    }
    applyLimitsAndScore(level, *wc);
    const std::string scoreText = std::to_string(level.score1);
    if (TextMesh* text = scoreTarget2.get()) {
        text->text = scoreText;
    }
    if (TextMesh* text = scoreTarget1.get()) {
        text->text = scoreText;
    }

    // The flags are assigned whether the goal is on or off, so a level without it also clears what
    // was set before.
    wc->typesRequiredWin = level.targetFruit;
    wc->typeEndsGame = level.targetFruit;
    wc->isGetTypesGame = level.targetFruit;
    if (level.targetFruit) {
        setShown(typeMission[0], false);
        setShown(typeMission[1], true);
        SetupTypefruit(static_cast<float>(level.lstMissionFruitAmout.size()), 0.f, level, 0);
    }

    wc->treasureEndsGame = level.targetBug;
    wc->treasureRequiredWin = level.targetBug;
    wc->isTreasureGame = level.targetBug;
    if (level.targetBug) {
        // The worms still to make and the worms required start out equal. With counts {3, 2},
        // isWon asks for 5 collected.
        wc->countSpwanTreasure1 = wc->numOfTreasures1 = countAt(level.soluongSau, 0);
        wc->countSpwanTreasure2 = wc->numOfTreasures2 = countAt(level.soluongSau, 1);
        setShown(typeMission[0], false);
        setShown(typeMission[1], true);
        // Both worm kinds get an item, even one whose count is 0, so the kind is also the item's
        // position in the lists.
        SetupTypefruit(2.f, 0.f, level, 1);
    }

    wc->isFruitBom = level.targetBom;
    if (level.targetBom) {
        wc->MaxBom = level.soluongBom;
    }
    // A fruit bomb goal adds no mission item, so a level with that goal alone also shows the first
    // panel.
    if (!level.targetFruit && !level.targetBug) {
        setShown(typeMission[0], true);
        setShown(typeMission[1], false);
    }
}

// sizeObject has no effect: the container lays its items out.
void GP_ConfigData::SetupTypefruit(float maxType, float sizeObject, const GP_ClassData& data, int typeFruit) {
    (void)sizeObject;
    WinningConditions* wc = WinningConditions::of(engine());
    for (int i = 0; static_cast<float>(i) < maxType; ++i) {
        const auto index = static_cast<size_t>(i);
        // Guards the list access below. Worm items skip this test because their index is a kind,
        // not a place in the mission list.
        if (typeFruit != 1 && index >= data.lstMissionFruitAmout.size()) {
            return;
        }
        // If an item cannot be built, setup stops here and the items already made stay in place
        // and in the lists.
        GameObject* object = scene().instantiate(_objectSau);
        if (!object) {
            return;
        }
        if (GameObject* parent = _parentSau.get()) {
            object->transform.setParent(&parent->transform, false);
        }
        const MissionItem item{*object, componentOfChild<SpriteRenderer>(*object, 0),
                               componentOfChild<TextMesh>(*object, 1)};
        if (typeFruit == 1) {
            addWormItem(item, index, data, lstSpriteBug, wc);
        } else {
            addFruitItem(item, data.lstMissionFruitAmout[index], lstSprite, wc);
        }
    }
}

} // namespace orchard
