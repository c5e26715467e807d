#include "level/SetUpListQua.h"

#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/NormalPiece.h"
#include "level/BoardLayout.h"
#include "level/GP_ConfigData.h"
#include "level/LevelFile.h"
#include "meta/Data.h"
#include "pieces/SpecialKinds.h"
#include "platform/Engine.h"

#include <string>

namespace orchard {

namespace {

GameManager* findGameManager(const GameObject& object) {
    if (auto* own = object.getComponent<GameManager>()) {
        return own;
    }
    return BrixUtils::gm();
}

// What the level scene can hold: the grid, the panel kinds of the layout and the worm icons.
LevelLimits limitsOf(const GameManager* gm, const Scene& scene) {
    LevelLimits limits;
    if (gm) {
        limits.boardWidth = gm->boardWidth;
        limits.boardHeight = gm->boardHeight;
        if (auto* layout = gm->gameObject().getComponent<BoardLayout>()) {
            limits.panelKinds = static_cast<int>(layout->panelScripts.size());
        }
    }
    auto* config = scene.findComponent<GP_ConfigData>(true);
    limits.wormIcons = config ? static_cast<int>(config->lstSpriteBug.size()) : 0;
    return limits;
}

// One template per fruit, in colour-index order; a fruit without that template leaves its skin empty.
void dressKind(PieceDefinition* kind, const std::vector<std::string>& fruits, std::string_view suffix,
               const Templates& templates) {
    if (!kind) {
        return;
    }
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
    levelData.reset();
    wasRefused = false;
    std::optional<std::string> text = loadChosenLevelText(engine());
    if (!text) {
        return true;
    }
    GameManager* gm = findGameManager(gameObject());
    Result<GP_ClassData> parsed = parseLevelFile(*text, limitsOf(gm, scene()));
    if (!parsed) {
        const int level = engine().prefs().getInt(Data::level);
        engine().log().write("Level " + std::to_string(level) + " refused: " + parsed.error());
        wasRefused = true;
        return false;
    }
    levelData = std::move(*parsed);
    const std::vector<std::string>& fruits = levelData->loaiqua;
    if (gm) {
        gm->NumOfActiveType = static_cast<int>(fruits.size());
    }
    if (GameObject* kinds = piecesManager.get()) {
        const Templates& templates = engine().templates();
        dressKind(kinds->getComponent<NormalPiece>(), fruits, "", templates);
        dressKind(kinds->getComponent<HorizontalPiece>(), fruits, "_h", templates);
        dressKind(kinds->getComponent<VerticalPiece>(), fruits, "_v", templates);
        dressKind(kinds->getComponent<BombPiece>(), fruits, "_zpow", templates);
    }
    return true;
}

} // namespace orchard
