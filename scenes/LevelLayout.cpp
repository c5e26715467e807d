#include "scenes/LevelLayout.h"

#include "engine/GameManager.h"
#include "layout/LandscapeLayout.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"
#include "scenes/PixelArt.h"

#include <algorithm>
#include <string>

namespace orchard {

namespace {

using Shown = LandscapeLayout::Shown;

// The panels' art is 4.8 x 4.3 world units; their inner edges keep clear of the basket tray,
// which is wider than the board.
constexpr float panelWidth = 4.8f;
constexpr float panelHeight = 4.3f;
constexpr float clearOfTray = 4.65f;
constexpr float panelCentreX = clearOfTray + panelWidth * 0.5f;
// The level's menu button keeps a column of its own in the screen's top right corner.
constexpr float menuColumn = 1.4f;
// Space left above the board and below the basket stock.
constexpr float frameMargin = 0.45f;
// Both trays draw a little past the objects that place them.
constexpr float boardRim = 0.2f;
constexpr float basketSourceDepth = 0.3f;
constexpr int backdropLayer = 29;
// The shop and the lucky spin open over the world's middle, as tall as their 900-pixel art.
constexpr float dialogTop = 900.f / pixelArt::pixelsPerUnit * 0.5f;

struct Rows {
    float panelTop;
    float goal;
    float moves;
    float worms;
    float boosters;
};

Rows rowsBeside(const GameManager& gm) {
    const float top = gm.size * static_cast<float>(gm.boardHeight) * 0.5f + boardRim;
    return {top, top - 1.35f, top - 2.7f, top - 3.95f, top - 3.35f};
}

GameObject& addPanel(Scene& scene, const std::string& name, GameObject& hud) {
    GameObject& panel = scene.createObject(name, &hud);
    auto& art = panel.addComponent<SpriteRenderer>();
    art.sprite = "art/ui/sidePanel";
    art.width = panelWidth;
    art.height = panelHeight;
    art.sortingOrder = backdropLayer;
    art.partOfBackdrop = true;
    panel.setActive(false);
    return panel;
}

void place(LandscapeLayout& layout, GameObject* object, Vec3 at, Shown shown = Shown::always) {
    if (object) {
        layout.placements.push_back({object->handle(), at, shown});
    }
}

void placeGoals(LandscapeLayout& layout, Scene& scene, GameObject& hud, const Rows& rows) {
    const float x = -panelCentreX;
    const float panelMiddle = rows.panelTop - panelHeight * 0.5f;
    place(layout, &addPanel(scene, "GoalsPanel", hud), {x, panelMiddle, 2.f}, Shown::inLandscape);
    place(layout, hud.findChild("MissionScore"), {x, rows.goal, 0.f});
    place(layout, hud.findChild("MissionItems"), {x, rows.goal, 0.f});
    for (const char* name : {"MovesLabel", "TimeLabel"}) {
        place(layout, hud.findChild(name), {x, rows.moves + 0.42f, 0.f});
    }
    for (const char* name : {"MovesLeft", "TimeLeft"}) {
        place(layout, hud.findChild(name), {x, rows.moves - 0.2f, 0.f});
    }
    place(layout, hud.findChild("Halo"), {x, rows.moves, 1.f});
    place(layout, hud.findChild("WormLabel"), {x - 0.45f, rows.worms, 0.f});
    place(layout, hud.findChild("WormsLeft"), {x + 0.45f, rows.worms, 0.f});
}

void placeScore(LandscapeLayout& layout, Scene& scene, GameObject& hud, GameObject& boosterTray,
                const Rows& rows, const Vec3& board) {
    const float x = panelCentreX;
    const float panelMiddle = rows.panelTop - panelHeight * 0.5f;
    place(layout, &addPanel(scene, "ScorePanel", hud), {x, panelMiddle, 2.f}, Shown::inLandscape);
    place(layout, hud.findChild("ScoreLabel"), {x, rows.goal + 0.55f, 0.f});
    place(layout, hud.findChild("ScoreText1"), {x, rows.goal + 0.02f, 0.f});
    place(layout, hud.findChild("StarGauge"), {x, rows.goal - 0.68f, 0.f});
    // The booster bar is not the display's but the scene's, so it is placed in the world.
    place(layout, boosterTray.findChild("TrayBar"), {board.x + x, board.y + rows.boosters, 0.f});
}

} // namespace

void buildLandscapeLayout(Scene& scene, GameObject& hud, const GameObject& board, GameObject& boosterTray,
                          const GameObject& basketTray) {
    const auto* gm = board.getComponent<GameManager>();
    if (!gm) {
        return;
    }
    auto& layout = hud.addComponent<LandscapeLayout>();
    if (auto* anchored = hud.getComponent<AnchorMultiResolution>()) {
        layout.hud = Component::weakOf(*anchored);
    }
    const Vec3 centre = board.transform.position();
    layout.hudInLandscape = centre;
    const Rows rows = rowsBeside(*gm);
    layout.frameTop = std::max(centre.y + rows.panelTop, dialogTop) + frameMargin;
    const GameObject* source = basketTray.findChild("BasketSource");
    const float stockBottom = (source ? source->transform.position().y : centre.y) - basketSourceDepth;
    layout.frameBottom = stockBottom - frameMargin;
    layout.frameWidth = 2.f * (panelCentreX + panelWidth * 0.5f + menuColumn);
    place(layout, hud.findChild("HudPanel"), {0.f, -0.1f, 2.f}, Shown::inPortrait);
    placeGoals(layout, scene, hud, rows);
    placeScore(layout, scene, hud, boosterTray, rows, centre);
}

} // namespace orchard
