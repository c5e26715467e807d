/*
 * Builds the object tree of a level in code and registers the game's scenes and templates with the
 * engine. registerGame keeps a copy of the settings, and building the GamePlay scene runs
 * buildGamePlay: piece and panel kinds first, then the board object with the game manager and its
 * companions, then camera, display, result cards, notice and trays. The small builders create
 * objects and hand references to them to the components that drive them. Order matters: settings
 * are applied after a component's defaults, and whatever is measured from the board is built after
 * that.
 */
#include "effects/BoardEffects.h"
#include "effects/BoardSounds.h"
#include "effects/CustomAnimations.h"
#include "effects/ScoreVisuals.h"
#include "effects/VisualManager.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "engine/NormalPiece.h"
#include "extras/GP_PieceScripts.h"
#include "extras/GP_TrayBasket.h"
#include "layout/AnchorMultiResolution.h"
#include "layout/VisualizedGrid.h"
#include "level/BoardLayout.h"
#include "level/GP_ConfigData.h"
#include "level/MoveLoadingControll.h"
#include "level/RefusedLevelNotice.h"
#include "level/SetUpListQua.h"
#include "level/WinningConditions.h"
#include "meta/MusicControll.h"
#include "panels/PanelKinds.h"
#include "pieces/SpecialKinds.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"
#include "platform/RowLayout.h"
#include "scenes/BasketTray.h"
#include "scenes/BoosterTray.h"
#include "scenes/GameScenes.h"
#include "scenes/GameTemplates.h"
#include "scenes/LevelLayout.h"
#include "scenes/LevelMenus.h"

#include <string>

namespace orchard {

namespace {

// Board placement in world units: the board is 7 x 9 cells of pitch 1, a little below centre,
// leaving the top of the portrait screen for the score and the goals.
constexpr float boardCentreY = -0.6f;
// The heads-up display and the combo banner draw over the board.
constexpr int hudLayer = 30;
// These are base orders to which the builders add small offsets: the result dim sits at 49, the
// card at 50 and its contents at 51 to 53. Keep the gaps between bases wide enough for such
// offsets, or one layer's parts mix with the next.
constexpr int bannerLayer = 40;
constexpr int resultLayer = 50;
constexpr int noticeLayer = 60;
// The result card grows from this size to its own as it comes up.
constexpr float resultCardStartScale = 0.6f;
constexpr float resultCardScaleSeconds = 0.35f;

// An empty string means the settings were accepted. A refusal is logged and building goes on, so
// one bad setting does not stop the scene from coming up.
void applyOrLog(Scene& scene, const std::string& error) {
    if (!error.empty()) {
        scene.engine().log().write("Scene setting refused: " + error);
    }
}

// The text starts at the display's order of 30. Callers that place it on a result card or on the
// notice must raise sortingOrder themselves, because the card is drawn at 50. With no parent the
// position is relative to the scene rather than to a panel.
TextMesh& addText(Scene& scene, const std::string& name, Vec3 at, float fontSize,
                  GameObject* parent = nullptr) {
    GameObject& object = scene.createObject(name, parent);
    object.transform.localPosition = at;
    auto& text = object.addComponent<TextMesh>();
    text.fontSize = fontSize;
    text.onCanvas = true;
    text.color = {1.f, 1.f, 1.f, 1.f};
    text.sortingOrder = hudLayer;
    return text;
}

// Skins follow the order of fruitNames, so one index means the same fruit in every list built
// here, whatever the suffix. The goal sprites in buildGoalDisplay are filled in that order too.
std::vector<std::string> fruitSkins(const std::string& suffix) {
    std::vector<std::string> skins;
    for (const std::string& fruit : fruitNames()) {
        skins.push_back("Prefabs/Fruit/" + fruit + suffix);
    }
    return skins;
}

GameObject& buildPieceKinds(Scene& scene, const SceneSettings& settings) {
    GameObject& kinds = scene.createObject("pieceManager");
    auto& normal = kinds.addComponent<NormalPiece>();
    normal.skin = fruitSkins("");
    normal.scorePerCube = 10;
    // Settings go in after the defaults above, so a configured value wins over the one written
    // here.
    applyOrLog(scene, settings.apply("NormalPiece", normal));

    // Sets the shared fields of one special kind, then applies the settings stored under its name.
    // The settings come last so that they can override any of these values, ignoreReset included.
    auto configure = [&](PieceDefinition& kind, const char* name, std::vector<std::string> skins, int score,
                         bool special) {
        kind.skin = std::move(skins);
        kind.scorePerCube = score;
        kind.isSpecial = special;
        // A reshuffle deals fresh fruit around specials and worms; they keep their cells.
        kind.ignoreReset = true;
        applyOrLog(scene, settings.apply(name, kind));
    };
    // Line pieces and bombs keep their fruit's colour and stand in lines; the rest are colourless.
    configure(kinds.addComponent<HorizontalPiece>(), "HorizontalPiece", fruitSkins("_h"), 20, false);
    configure(kinds.addComponent<VerticalPiece>(), "VerticalPiece", fruitSkins("_v"), 20, false);
    configure(kinds.addComponent<BombPiece>(), "BombPiece", fruitSkins("_zpow"), 30, false);
    configure(kinds.addComponent<SpecialFive>(), "SpecialFive", {"Prefabs/Pieces/five"}, 50, true);
    configure(kinds.addComponent<SpecialSix>(), "SpecialSix", {"Prefabs/Pieces/six"}, 60, true);
    // Two skins, in the same order as the two worm pictures in lstSpriteBug; change both lists
    // together. The score of 0 means a worm brings no points per cube by default.
    configure(kinds.addComponent<TreasurePiece>(), "TreasurePiece",
              {"Prefabs/Pieces/worm1", "Prefabs/Pieces/worm2"}, 0, true);
    return kinds;
}

// The skins are taken by value and moved into the component. The returned reference points at a
// component that belongs to the kinds object, so it is good for as long as that object lives.
template <class Kind> Kind& addPanelKind(GameObject& kinds, std::vector<std::string> skins, bool inFront) {
    auto& kind = kinds.addComponent<Kind>();
    kind.skin = std::move(skins);
    kind.isInFront = inFront;
    return kind;
}

// Level files number the panel kinds in this order.
std::vector<PanelDefinition*> buildPanelKinds(GameObject& kinds) {
    // The position in this list is the number: 0 is the basic panel, 1 the hole, 2 the lock, 3 the
    // rock, 4 the ice, 5 the shade, 6 and 7 the portals. Inserting a kind in the middle would
    // shift every later number, so add new ones at the end.
    std::vector<PanelDefinition*> numbered;
    numbered.push_back(&addPanelKind<BasicPanel>(kinds, {}, false));
    numbered.back()->hasNoSkin = true;
    auto& hole = addPanelKind<EmptyPanel>(kinds, {}, false);
    // A hole has nothing to draw, no tile under it and no piece to start with; all three flags are
    // needed to leave the cell bare.
    hole.hasNoSkin = true;
    hole.hasDefaultPanel = false;
    hole.hasStartingPiece = false;
    numbered.push_back(&hole);
    numbered.push_back(&addPanelKind<LockedPanel>(kinds, {"Prefabs/Panels/lock"}, true));
    numbered.push_back(&addPanelKind<RockPanel>(kinds, {"Prefabs/Panels/rock"}, true));
    numbered.push_back(&addPanelKind<FrostPanel>(kinds, {"Prefabs/Panels/ice"}, true));
    numbered.push_back(&addPanelKind<ShadedPanel>(kinds, {"Prefabs/Panels/shaded"}, false));
    numbered.push_back(&addPanelKind<PortalA>(kinds, {"Prefabs/Panels/portalA"}, false));
    numbered.push_back(&addPanelKind<PortalB>(kinds, {"Prefabs/Panels/portalB"}, false));
    return numbered;
}

// The heads-up display across the top: score on the left, the goal in the middle, moves or
// time on the right, on a soft panel that keeps to the top of any screen.
GameObject& buildHud(Scene& scene) {
    GameObject& hud = scene.createObject("HUD");
    // The anchor places the whole display, so the children below use positions relative to it and
    // move along with it.
    auto& anchor = hud.addComponent<AnchorMultiResolution>();
    anchor.anchor = AnchorMultiResolution::ScreenAnchor::TopCenter;
    anchor.yTransform = -1.35f;
    GameObject& panel = scene.createObject("HudPanel", &hud);
    // A little taller below than above, for the star gauge under the score.
    panel.transform.localPosition = {0.f, -0.1f, 2.f};
    auto& backdrop = panel.addComponent<SpriteRenderer>();
    backdrop.sprite = "art/ui/panel";
    backdrop.width = 8.6f;
    backdrop.height = 2.4f;
    backdrop.partOfBackdrop = true;
    return hud;
}

TextMesh& addLabel(Scene& scene, const std::string& name, const std::string& words, Vec3 at,
                   GameObject& parent) {
    TextMesh& label = addText(scene, name, at, 0.3f, &parent);
    label.text = words;
    label.color = {1.f, 0.97f, 0.85f, 1.f};
    return label;
}

void buildGoalDisplay(Scene& scene, GameObject& hud, GP_ConfigData& config, WinningConditions& goals) {
    GameObject& scorePanel = scene.createObject("MissionScore", &hud);
    addLabel(scene, "TargetLabel", "Target", {0.f, 0.42f, 0.f}, scorePanel);
    config.scoreTarget1 =
        Component::weakOf(addText(scene, "ScoreTarget1", {0.f, -0.2f, 0.f}, 0.5f, &scorePanel));
    GameObject& itemPanel = scene.createObject("MissionItems", &hud);
    GameObject& items = scene.createObject("Items", &itemPanel);
    items.transform.localPosition = {0.f, 0.05f, 1.f};
    items.addComponent<RowLayout>().spacing = 1.15f;
    // The order counts: entry 0 is the score goal's panel and entry 1 the item goal's. Both stand
    // in the same middle spot of the display.
    config.typeMission = {scorePanel.handle(), itemPanel.handle()};
    config._parentSau = items.handle();
    config._objectSau = "Prefabs/UI/missionItem";
    // Same fruit order as the piece skins, so an index into one list fits the other.
    for (const std::string& fruit : fruitNames()) {
        config.lstSprite.push_back("art/fruit/" + fruit);
    }
    config.lstSpriteBug = {"art/pieces/worm1", "art/pieces/worm2"};

    goals.movesLabel = Component::weakOf(addLabel(scene, "MovesLabel", "Moves", {2.85f, 0.42f, 0.f}, hud));
    goals.movesText = Component::weakOf(addText(scene, "MovesLeft", {2.85f, -0.2f, 0.f}, 0.6f, &hud));
    // The time pair takes exactly the place of the moves pair above, so the two would print over
    // each other if both were active.
    goals.timeLabel = Component::weakOf(addLabel(scene, "TimeLabel", "Time", {2.85f, 0.42f, 0.f}, hud));
    goals.timeText = Component::weakOf(addText(scene, "TimeLeft", {2.85f, -0.2f, 0.f}, 0.6f, &hud));
    goals.treasureLabel = Component::weakOf(addLabel(scene, "WormLabel", "Worms", {0.f, -0.85f, 0.f}, hud));
    goals.treasureText = Component::weakOf(addText(scene, "WormsLeft", {0.9f, -0.85f, 0.f}, 0.3f, &hud));
    GameObject& halo = scene.createObject("Halo", &hud);
    halo.transform.localPosition = {2.85f, 0.f, 1.f};
    auto& glow = halo.addComponent<SpriteRenderer>();
    glow.sprite = "art/ui/halo";
    glow.width = glow.height = 1.8f;
    // One below the texts, so the glow lies behind the moves or time figure at the same x.
    glow.sortingOrder = hudLayer - 1;
    halo.setActive(false);
    goals.halo = halo.handle();
    GameObject& share = scene.createObject("LayerShare");
    goals.LayerShare = share.handle();
}

void buildScoreDisplay(Scene& scene, GameObject& hud, VisualManager& visuals, GP_ConfigData& config) {
    addLabel(scene, "ScoreLabel", "Score", {-2.85f, 0.55f, 0.f}, hud);
    visuals.scoreTxtObject1 =
        Component::weakOf(addText(scene, "ScoreText1", {-2.85f, 0.02f, 0.f}, 0.5f, &hud));
    // The result layers show the score again; until they exist this copy stays hidden.
    GameObject& resultScore = scene.createObject("ResultScore");
    resultScore.setActive(false);
    visuals.scoreTxtObject2 = Component::weakOf(addText(scene, "ScoreText2", {}, 0.6f, &resultScore));
    config.scoreTarget2 = Component::weakOf(addText(scene, "ScoreTarget2", {}, 0.6f, &resultScore));
    GameObject& banner = scene.createObject("ComboBanner");
    // The banner has no parent, so this is a place in the scene: it stays over the board and does
    // not follow the display's anchor.
    banner.transform.localPosition = {0.f, 1.f, -40.f};
    // Made directly rather than through addText, which would put it on the canvas and at the
    // display's order.
    auto& words = banner.addComponent<TextMesh>();
    words.fontSize = 0.9f;
    words.color = {1.f, 0.85f, 0.25f, 1.f};
    words.sortingOrder = bannerLayer;
    banner.addComponent<ComboPopUp>();
    visuals.comboTxtObject = banner.handle();
}

// Returns the renderer so that the caller can reach the new object through it, as the star loop
// does to store a handle.
SpriteRenderer& addGaugeArt(Scene& scene, const std::string& name, const std::string& art, Vec3 at,
                            float width, float height, int order, GameObject& gauge) {
    GameObject& part = scene.createObject(name, &gauge);
    part.transform.localPosition = at;
    auto& sprite = part.addComponent<SpriteRenderer>();
    sprite.sprite = art;
    sprite.width = width;
    sprite.height = height;
    sprite.sortingOrder = order;
    return sprite;
}

// The star gauge under the score: a bar that fills with it, a notch and a star at each threshold.
void buildStarGauge(Scene& scene, GameObject& hud) {
    GameObject& gauge = scene.createObject("StarGauge", &hud);
    gauge.transform.localPosition = {-2.85f, -0.68f, 0.f};
    auto& control = gauge.addComponent<MoveLoadingControll>();
    // The trough's art is 300 x 40 with the fill's room 280 x 20 inside it.
    const float trackLength = control.barLength * 300.f / 280.f;
    addGaugeArt(scene, "Track", "art/ui/gauge/track", {0.f, 0.f, 1.f}, trackLength,
                trackLength * 40.f / 300.f, hudLayer, gauge);
    // Only the fill's height is set here; its object goes to the control through Loading. Orders
    // rise from track to fill, notch and star, so each is drawn over the one before.
    GameObject& fill = scene.createObject("Fill", &gauge);
    auto& fillArt = fill.addComponent<SpriteRenderer>();
    fillArt.sprite = "art/ui/gauge/fill";
    fillArt.height = control.barLength * 20.f / 280.f;
    fillArt.sortingOrder = hudLayer + 1;
    control.Loading = fill.handle();
    control.starComplete = "art/ui/starGaugeLit";
    // There are three slots but the loop runs over marks, so marks must hold no more than three
    // entries or the index runs off this array.
    Weak<GameObject>* stars[] = {&control.star1, &control.star2, &control.star3};
    for (size_t i = 0; i < control.marks.size(); ++i) {
        // A mark is a fraction of the bar: 0.5 puts its notch and star halfway between barStart
        // and the bar's end.
        const float x = control.barStart + control.barLength * control.marks[i];
        addGaugeArt(scene, "GaugeMark" + std::to_string(i + 1), "art/ui/gauge/mark", {x, 0.f, 0.f}, 0.08f,
                    0.32f, hudLayer + 2, gauge);
        SpriteRenderer& star = addGaugeArt(scene, "GaugeStar" + std::to_string(i + 1), "art/ui/starGaugeStar",
                                           {x, 0.04f, -0.1f}, 0.5f, 0.5f, hudLayer + 3, gauge);
        *stars[i] = star.gameObject().handle();
    }
}

// A result layer: hidden until its show trigger's clip dims the board and scales the card in; its
// buttons ("Buttons") come once the ready trigger says the result stands.
GameObject& buildResultLayer(Scene& scene, const std::string& name, const std::string& art,
                             const std::string& trigger, const std::string& title) {
    // The clips are named after the trigger, so "LayerWin" gives "LayerWinShow" and
    // "LayerWinReady". Whoever plays them must use those exact names.
    GameObject& layer = scene.createObject(name);
    layer.transform.localPosition = {0.f, 0.5f, -50.f};
    auto& backdrop = layer.addComponent<SpriteRenderer>();
    backdrop.sprite = art;
    backdrop.width = 7.f;
    backdrop.height = 6.f;
    backdrop.sortingOrder = resultLayer;
    GameObject& dim = scene.createObject(name + "Dim", &layer);
    // The -0.5 cancels the layer's own 0.5, which centres the shade on the scene, and z 1 keeps it
    // behind the card.
    dim.transform.localPosition = {0.f, -0.5f, 1.f};
    auto& shade = dim.addComponent<SpriteRenderer>();
    shade.sprite = "art/ui/menu/fade";
    // The shade is a child and scales with the card, so it must be oversized: at the starting
    // scale of 0.6 it still spans 36 units, far beyond the board.
    shade.width = shade.height = 60.f;
    shade.sortingOrder = resultLayer - 1;
    GameObject& buttons = scene.createObject("Buttons", &layer);
    buttons.setActive(false);
    auto& animator = layer.addComponent<Animator>();
    // The layer is inactive until now, so the clip has to activate it itself. The small scale is
    // set before the tween, which otherwise would run from 1 to 1 and show no growth; easeOutBack
    // overshoots slightly before settling.
    animator.clips[trigger + "Show"] = [](GameObject& shown) {
        shown.setActive(true);
        shown.transform.localScale = {resultCardStartScale, resultCardStartScale, 1.f};
        shown.engine().tweens().scale(shown, {1.f, 1.f, 1.f}, resultCardScaleSeconds).ease(Ease::easeOutBack);
    };
    animator.clips[trigger + "Ready"] = [](GameObject& shown) {
        // The row is found by name, so "Buttons" must match the child created above. If there is
        // none, the trigger does nothing.
        if (GameObject* row = shown.findChild("Buttons")) {
            row->setActive(true);
            shown.engine().tweens().punchScale(*row, {0.15f, 0.15f, 0.f}, 0.3f);
        }
    };
    // Raised one above the card, as addText leaves it at the display's lower order.
    TextMesh& heading = addText(scene, name + "Title", {0.f, 2.3f, 0.f}, 0.7f, &layer);
    heading.text = title;
    heading.sortingOrder = resultLayer + 1;
    layer.setActive(false);
    return layer;
}

// Puts a caption on the left and its value on the right of one line. Only the value is returned,
// since the caption is fixed once written.
TextMesh& addResultText(Scene& scene, const std::string& name, const std::string& caption, float y,
                        GameObject& layer) {
    TextMesh& label = addText(scene, name + "Label", {-1.2f, y, 0.f}, 0.4f, &layer);
    label.text = caption;
    label.sortingOrder = resultLayer + 1;
    TextMesh& value = addText(scene, name, {1.2f, y, 0.f}, 0.5f, &layer);
    value.sortingOrder = resultLayer + 1;
    return value;
}

// The win layer with its three result stars, the lose layer, and the message that lets either
// be shown.
void buildResultLayers(Scene& scene, WinningConditions& goals) {
    goals.GameOverMessage = scene.createObject("GameOverMessage").handle();
    GameObject& win = buildResultLayer(scene, "LayerWin", "art/ui/layerWin", "LayerWin", "Level complete");
    // buildResultLayer adds an Animator to each layer it returns, which is what allows the
    // dereference here and for the lose layer.
    goals.LayerWinAnim = Component::weakOf(*win.getComponent<Animator>());
    goals.txtWinLevel = Component::weakOf(addResultText(scene, "txtWinLevel", "Level", -0.6f, win));
    goals.txtWinScore = Component::weakOf(addResultText(scene, "txtWinScore", "Score", -1.4f, win));
    TextMesh& summary = addText(scene, "txtWinGoal", {0.f, -0.02f, 0.f}, 0.34f, &win);
    summary.color = {0.17f, 0.22f, 0.45f, 1.f};
    summary.sortingOrder = resultLayer + 1;
    goals.txtWinGoal = Component::weakOf(summary);
    // The card is 6 high, so its upper edge is at 3 and this line straddles it. It is drawn one
    // order above the stars and stays hidden until it is activated through NewBest.
    TextMesh& best = addText(scene, "NewBest", {0.f, 3.15f, -0.5f}, 0.46f, &win);
    best.text = "New best!";
    best.color = {1.f, 0.85f, 0.2f, 1.f};
    best.sortingOrder = resultLayer + 3;
    best.gameObject().setActive(false);
    goals.NewBest = best.gameObject().handle();
    for (int i = 0; i < 3; ++i) {
        GameObject& star = scene.createObject("Star" + std::to_string(i + 1), &win);
        // Gives x -1.7, 0 and 1.7, with the middle star at 1.2 and the outer two at 0.9, a shallow
        // arch.
        star.transform.localPosition = {1.7f * static_cast<float>(i - 1), i == 1 ? 1.2f : 0.9f, 0.f};
        auto& art = star.addComponent<SpriteRenderer>();
        art.sprite = "art/ui/resultStar";
        art.width = art.height = 1.3f;
        art.sortingOrder = resultLayer + 2;
        // The clip only makes the star pop; it does not activate it, so the star has to be made
        // active for the pop to be seen.
        star.addComponent<Animator>().clips["star"] = [](GameObject& shown) {
            shown.engine().tweens().punchScale(shown, {0.4f, 0.4f, 0.f}, 0.5f);
        };
        star.setActive(false);
        // Pushed from left to right, so the index in Starts is also the star's place on the card.
        goals.Starts.push_back(star.handle());
    }
    GameObject& lose =
        buildResultLayer(scene, "LayerGameOver", "art/ui/layerGameOver", "LayerGameOver", "Out of luck");
    goals.LayerGameOverAnim = Component::weakOf(*lose.getComponent<Animator>());
    goals.txtFailLevel = Component::weakOf(addResultText(scene, "txtFailLevel", "Level", -0.2f, lose));
    goals.txtFailScore = Component::weakOf(addResultText(scene, "txtFailScore", "Score", -1.f, lose));
    // Under the score panel, dark on the card's pale paper so it reads at a glance.
    TextMesh& reason = addText(scene, "txtFailReason", {0.f, -1.95f, 0.f}, 0.45f, &lose);
    reason.color = {0.17f, 0.22f, 0.45f, 1.f};
    reason.sortingOrder = resultLayer + 1;
    goals.txtFailReason = Component::weakOf(reason);
    goals.SauBom = "Prefabs/Effects/fruitBombBlast";
    goals.particleStar = "Prefabs/Effects/resultStar";
}

// Only while the level is refused, on the empty board: why, and which level to play instead.
void buildRefusedLevelNotice(Scene& scene) {
    GameObject& notice = scene.createObject("RefusedLevelNotice");
    notice.transform.localPosition = {0.f, 0.f, -60.f};
    // The area is centred on the notice and reaches 2.5 up and down, so it takes in both the
    // reason at 0.7 and the offer at -1.6.
    auto& tapArea = notice.addComponent<BoxCollider2D>();
    tapArea.width = 7.4f;
    tapArea.height = 5.f;
    auto& control = notice.addComponent<RefusedLevelNotice>();
    TextMesh& reason = addText(scene, "RefusedReason", {0.f, 0.7f, 0.f}, 0.36f, &notice);
    reason.sortingOrder = noticeLayer + 1;
    control.reasonText = Component::weakOf(reason);
    TextMesh& offer = addText(scene, "RefusedOffer", {0.f, -1.6f, 0.f}, 0.45f, &notice);
    offer.sortingOrder = noticeLayer + 1;
    offer.color = {1.f, 0.85f, 0.25f, 1.f};
    control.offerText = Component::weakOf(offer);
}

void buildCamera(Scene& scene) {
    GameObject& view = scene.createObject("Main Camera");
    view.tag = "MainCamera";
    // Far enough back that the banner at z -40, the result cards at -50 and the notice at -60 all
    // lie between the camera and the board.
    view.transform.localPosition = {0.f, 0.f, -100.f};
    view.addComponent<Camera>().orthographicSize = 8.f;
}

void buildBoardBackdrop(Scene& scene, GameObject& level, const GameManager& gm) {
    GameObject& backdrop = scene.createObject("BoardBackdrop", &level);
    backdrop.transform.localPosition = {0.f, 0.f, 3.f};
    auto& art = backdrop.addComponent<SpriteRenderer>();
    art.sprite = "art/ui/board";
    // The extra 0.4 leaves a rim of 0.2 on each side: a 7 by 9 board of pitch 1 gets a backdrop of
    // 7.4 by 9.4. As a child of the level it moves with the board.
    art.width = gm.size * static_cast<float>(gm.boardWidth) + 0.4f;
    art.height = gm.size * static_cast<float>(gm.boardHeight) + 0.4f;
    art.sortingOrder = -20;
    art.partOfBackdrop = true;
}

// The board's effects, after the game manager so that they find its board built.
void addBoardEffects(GameObject& level) {
    auto& effects = level.addComponent<CustomAnimations>();
    effects.PieceDestroyEffect = "Prefabs/Effects/destroy";
    effects.noMoreMoves = "Prefabs/Effects/noMoreMoves";
    effects.horizontalAnim = "Prefabs/Effects/lineH";
    effects.verticalAnim = "Prefabs/Effects/lineV";
    effects.TRBLAnim = "Prefabs/Effects/lineTRBL";
    effects.TLBRAnim = "Prefabs/Effects/lineTLBR";
    effects.starAnim = "Prefabs/Effects/star";
    effects.rainbowAnim = "Prefabs/Effects/rainbow";
    effects.growingEffect = "Prefabs/Effects/growing";
    effects.bombAnim = "Prefabs/Effects/bomb";
    effects.bombx3Anim = "Prefabs/Effects/bombx3";
    effects.rockAnim = "Prefabs/Effects/rockHit";
    effects.lockAnim = "Prefabs/Effects/lockHit";
    effects.iceAnim = "Prefabs/Effects/iceHit";
    effects.shadedAnim = "Prefabs/Effects/shadeHit";
    effects.convertingAnim = "Prefabs/Effects/convert";
    effects.treasureCollectedAnim = "Prefabs/Effects/treasure";
    level.addComponent<BoardEffects>();
}

// One entry per cell in each array, 63 for a 7 by 9 board. assign replaces what was there, so call
// this before filling the layout, not after.
void sizeLayout(BoardLayout& layout, int cells) {
    layout.pieceArray.assign(static_cast<size_t>(cells), 0);
    layout.colorArray.assign(static_cast<size_t>(cells), 0);
    layout.colorWeight.assign(static_cast<size_t>(cells), WeightedLayout{});
}

} // namespace

// Builds the level from the inside out. Kinds come before the game manager that refers to them,
// and the board's settings are applied before anything reads its size. The display and the result
// cards come later because they fill in fields of the goals, visuals and config components created
// here.
void buildGamePlay(Scene& scene, const SceneSettings& settings) {
    if (settings.withPresentation()) {
        MusicControll::instance(scene);
        scene.createObject("BoardSounds").addComponent<BoardSounds>();
    }
    GameObject& pieceKinds = buildPieceKinds(scene, settings);
    GameObject& panelKinds = scene.createObject("panelManager");
    std::vector<PanelDefinition*> numberedPanels = buildPanelKinds(panelKinds);

    GameObject& level = scene.createObject("GameManagerPanel");
    level.transform.localPosition = {0.f, boardCentreY, 0.f};
    auto& gm = level.addComponent<GameManager>();
    gm.boardWidth = 7;
    gm.boardHeight = 9;
    gm.size = 1.f;
    gm.eliminatePreStartMatch = true;
    // Columns close up at once instead of a gap climbing one cell every 0.3 s.
    gm.delayedGravity = false;
    gm.spinThrownFruit = settings.withPresentation();
    gm.pieceManager = pieceKinds.handle();
    gm.panelManager = panelKinds.handle();
    // Any fruit of a fruit-bomb level may turn into a bomb.
    gm.dressPieceVisual = [](GameObject& visual) { visual.addComponent<GP_PieceScripts>(); };
    // From here on read sizes from gm rather than assuming 7 and 9, since the settings may have
    // changed them.
    applyOrLog(scene, settings.apply("GameManager", gm));
    auto& goals = level.addComponent<WinningConditions>();
    // One goal cell in row 0 for each column, from (0, 0) to (6, 0) at width 7. This runs after
    // the board's settings so that it matches the real width, and before the goals' own, which may
    // replace it.
    for (int x = 0; x < gm.boardWidth; ++x) {
        goals.treasureGoal.push_back({static_cast<float>(x), 0.f});
    }
    applyOrLog(scene, settings.apply("WinningConditions", goals));
    auto& visuals = level.addComponent<VisualManager>();
    visuals.defaultSquareBackPanel = "Prefabs/Panels/tile";
    visuals.defaultSquareBackPanel2 = "Prefabs/Panels/tile2";
    visuals.scoreHUD = "Prefabs/UI/scoreHUD";
    applyOrLog(scene, settings.apply("VisualManager", visuals));
    VisualManager::registerLevel(visuals);
    // Taken from the visuals only after their settings were applied, so a configured tile reaches
    // the board too.
    gm.defaultTiles = {visuals.defaultSquareBackPanel, visuals.defaultSquareBackPanel2};
    if (settings.withPresentation()) {
        addBoardEffects(level);
    }
    auto& layout = level.addComponent<BoardLayout>();
    // A plain pointer, which holds because both components belong to the same level object.
    layout.gm = &gm;
    layout.panelScripts = numberedPanels;
    // Gathered by base type, so a piece kind added in buildPieceKinds is picked up here without a
    // second list, unlike the panels, which are numbered by hand.
    layout.pieceScripts = pieceKinds.getComponents<PieceDefinition>();
    sizeLayout(layout, gm.boardWidth * gm.boardHeight);
    auto& config = level.addComponent<GP_ConfigData>();
    level.addComponent<SetUpListQua>().piecesManager = pieceKinds.handle();

    buildCamera(scene);
    buildBoardBackdrop(scene, level, gm);
    GameObject& hud = buildHud(scene);
    buildGoalDisplay(scene, hud, config, goals);
    buildScoreDisplay(scene, hud, visuals, config);
    buildStarGauge(scene, hud);
    buildResultLayers(scene, goals);
    buildRefusedLevelNotice(scene);
    scene.createObject("GridOverlay").addComponent<VisualizedGrid>().gm = &gm;
    // The booster tray works out its height from the level's GameManager, so it needs the final
    // cell size and board height.
    GameObject& boosterTray = buildBoosterTray(scene, level);
    const GameObject& basketTray = buildBasketTray(scene, level);
    // Needs the display, the board and both trays, so it has to follow all four.
    buildLandscapeLayout(scene, hud, level, boosterTray, basketTray);
    buildLevelMenus(scene, settings);
}

void registerGame(Engine& engine, const SceneSettings& settings) {
    registerGameTemplates(engine, settings.withPresentation());
    registerBasketTemplates(engine.templates());
    engine.registerScene("GameMenu", buildGameMenu);
    engine.registerScene("GameMap", buildGameMap);
    // The settings are captured by value because the callback runs later, when the caller's object
    // may be gone.
    engine.registerScene("GamePlay", [settings](Scene& scene) { buildGamePlay(scene, settings); });
}

} // namespace orchard
