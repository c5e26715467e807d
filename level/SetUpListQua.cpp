/*
 * Loads and checks the chosen level, then prepares the piece kinds for it. Settup_ListQua first
 * gathers what the scene can hold into a LevelLimits, from the GameManager, its BoardLayout, the
 * GP_ConfigData and the templates, and parses the level text against that. On success it keeps the
 * level, sets the number of colours and gives each piece kind its templates; on failure refuse
 * records and logs the reason and the kinds stay untouched. The board must be built only after
 * this has returned true.
 */
#include "level/SetUpListQua.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/NormalPiece.h"
#include "level/BoardLayout.h"
#include "level/GP_ConfigData.h"
#include "level/LevelFile.h"
#include "meta/Data.h"
#include "panels/PanelKinds.h"
#include "pieces/SpecialKinds.h"
#include "platform/Engine.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace orchard {

namespace {

// The normal, horizontal line, vertical line and bomb pieces of one fruit.
constexpr const char* fruitArtSuffixes[] = {"", "_h", "_v", "_zpow"};

// A GameManager on the same object wins over the one BrixUtils finds.
GameManager* findGameManager(const GameObject& object) {
    if (auto* own = object.getComponent<GameManager>()) {
        return own;
    }
    return BrixUtils::gm(object.engine());
}

// A kind with fixed answers tells them; any other kind counts as a plain cell.
PanelKindFacts factsOf(const PanelDefinition* kind) {
    // A null kind also ends up here with the defaults, since dynamic_cast of a null pointer yields
    // null.
    PanelKindFacts facts;
    if (const auto* ruled = dynamic_cast<const RuledPanel*>(kind)) {
        // Both are needed: a panel that allows switching but starts without a piece does not count
        // as playable.
        facts.playable = ruled->fixedRules().isSwitchable && kind->hasStartingPiece;
    }
    facts.portalEntry = dynamic_cast<const PortalA*>(kind) != nullptr;
    facts.portalExit = dynamic_cast<const PortalB*>(kind) != nullptr;
    return facts;
}

// Exactly one of the two steps is nonzero, and y grows upwards.
void setFall(LevelLimits& limits, Gravity gravity) {
    switch (gravity) {
    case Gravity::UP:
        limits.fallX = 0;
        limits.fallY = 1;
        return;
    case Gravity::DOWN:
        limits.fallX = 0;
        limits.fallY = -1;
        return;
    case Gravity::LEFT:
        limits.fallX = -1;
        limits.fallY = 0;
        return;
    case Gravity::RIGHT:
        limits.fallX = 1;
        limits.fallY = 0;
        return;
    }
}

void addBoard(LevelLimits& limits, const GameManager& gm) {
    limits.boardWidth = gm.boardWidth;
    limits.boardHeight = gm.boardHeight;
    setFall(limits, gm.currentGravity);
    // Without a layout panelKinds stays 0, so checkPanels refuses the first cell it reads.
    if (auto* layout = gm.gameObject().getComponent<BoardLayout>()) {
        limits.panelKinds = static_cast<int>(layout->panelScripts.size());
        for (const PanelDefinition* kind : layout->panelScripts) {
            // Pushed in layout order, because the index in this list is the panel number used in
            // level files.
            limits.panelFacts.push_back(factsOf(kind));
        }
    }
}

// An icon's name is the last part of its sprite path.
void addMissionDisplay(LevelLimits& limits, const GP_ConfigData& config) {
    limits.wormIcons = static_cast<int>(config.lstSpriteBug.size());
    limits.missionSlots = config.missionSlots;
    for (const std::string& spritePath : config.lstSprite) {
        const size_t slash = spritePath.rfind('/');
        // "art/icons/plum" gives "plum"; a path without a slash is taken whole.
        limits.missionIcons.push_back(slash == std::string::npos ? spritePath : spritePath.substr(slash + 1));
    }
}

// What the level scene can hold: the grid, the panel kinds of the layout, the fruit art and the
// mission display.
LevelLimits limitsOf(const GameManager* gm, const Scene& scene, const Templates& templates) {
    LevelLimits limits;
    // Replaces the default of 2, so a scene without a GP_ConfigData has no worm icons and worm
    // levels are refused.
    limits.wormIcons = 0;
    if (gm) {
        addBoard(limits, *gm);
    }
    if (auto* config = scene.findComponent<GP_ConfigData>(true)) {
        addMissionDisplay(limits, *config);
    }
    // Holds the templates by reference, so the limits must not outlive them. A fruit "plum" passes
    // only if "Prefabs/Fruit/plum" and its "_h", "_v" and "_zpow" variants all exist.
    limits.hasFruitArt = [&templates](const std::string& fruit) {
        const std::string path = "Prefabs/Fruit/" + fruit;
        return std::all_of(std::begin(fruitArtSuffixes), std::end(fruitArtSuffixes),
                           [&](const char* suffix) { return templates.contains(path + suffix); });
    };
    return limits;
}

// One template per fruit, in colour-index order; a fruit without that template leaves its skin empty.
void dressKind(PieceDefinition* kind, const std::vector<std::string>& fruits, std::string_view suffix,
               const Templates& templates) {
    if (!kind) {
        return;
    }
    // The list only grows: skins past the last fruit keep their old values, so readers must stay
    // below the number of active colours.
    if (kind->skin.size() < fruits.size()) {
        kind->skin.resize(fruits.size());
    }
    for (size_t i = 0; i < fruits.size(); ++i) {
        std::string path = "Prefabs/Fruit/" + fruits[i] + std::string(suffix);
        kind->skin[i] = templates.contains(path) ? std::move(path) : std::string();
    }
}

} // namespace

bool SetUpListQua::Settup_ListQua() {
    // Cleared first, so that a repeated call that fails leaves no earlier level behind, and one
    // that succeeds no earlier refusal.
    levelData.reset();
    wasRefused = false;
    refusal.clear();
    std::optional<std::string> text = loadChosenLevelText(engine());
    if (!text) {
        return refuse("there is no level file of that number");
    }
    GameManager* gm = findGameManager(gameObject());
    Result<GP_ClassData> parsed = parseLevelFile(*text, limitsOf(gm, scene(), engine().templates()));
    if (!parsed) {
        return refuse(parsed.error());
    }
    levelData = std::move(*parsed);
    // Taken from levelData after the move, as the list inside parsed has been emptied into it.
    const std::vector<std::string>& fruits = levelData->loaiqua;
    if (gm) {
        gm->NumOfActiveType = static_cast<int>(fruits.size());
    }
    // Without a pieces manager no skins are set, yet the level is still accepted.
    if (GameObject* kinds = piecesManager.get()) {
        const Templates& templates = engine().templates();
        dressKind(kinds->getComponent<NormalPiece>(), fruits, "", templates);
        dressKind(kinds->getComponent<HorizontalPiece>(), fruits, "_h", templates);
        dressKind(kinds->getComponent<VerticalPiece>(), fruits, "_v", templates);
        dressKind(kinds->getComponent<BombPiece>(), fruits, "_zpow", templates);
    }
    return true;
}

// Always returns false, so that callers can record the reason and leave in one statement.
bool SetUpListQua::refuse(const std::string& why) {
    const int level = engine().prefs().getInt(Data::level);
    refusal = "Level " + std::to_string(level) + " refused: " + why;
    engine().log().write(refusal);
    wasRefused = true;
    return false;
}

} // namespace orchard
