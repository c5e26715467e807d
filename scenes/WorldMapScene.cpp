/*
 * Builds the world map scene: a winding, scrollable path of level buttons, the level popup, the
 * bars of counters and buttons, and the layers opened over them. buildGameMap() creates one root
 * object carrying ReadDataMap and ControllerButtonMap, and the other builders create the visible
 * objects and store handles to them in those two components. The level count is read first,
 * because the ground, stones, buttons and scroll range are computed from it. Positions along the
 * path come from pathPoint(), which keeps stones and levels on one curve.
 */
#include "layout/AnchorMultiResolution.h"
#include "level/ShippedLevels.h"
#include "meta/AdManager.h"
#include "meta/LayerMoreGame.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/RowLayout.h"
#include "scenes/GameScenes.h"
#include "scenes/GameTemplates.h"
#include "scenes/MoreGames.h"
#include "scenes/PixelArt.h"
#include "scenes/SceneParts.h"
#include "worldmap/ChooseLevel.h"
#include "worldmap/ControllerButtonMap.h"
#include "worldmap/MapScroller.h"
#include "worldmap/ReadDataMap.h"

#include <algorithm>
#include <cmath>

namespace orchard {

using namespace pixelArt;

namespace {

// Drawing order from back to front. The gaps leave room for parts drawn 1 or 2 above their base,
// such as stars at 10, still under the avatar at 14. The popup's cover at 49 hides the bars, which
// reach 31.
constexpr int groundLayer = 0;
constexpr int pathLayer = 4;
constexpr int levelLayer = 8;
constexpr int avatarLayer = 14;
constexpr int barLayer = 30;
constexpr int popupLayer = 50;

// The path climbs from level 1 near the bottom of the screen, swinging left and right.
constexpr float firstLevelY = -4.0f;
constexpr float levelSpacing = 2.3f;
constexpr float swingWidth = 2.1f;
// Radians of swing per level, so a full left and right swing takes about 3.9 levels.
constexpr float swingPerLevel = 1.6f;
constexpr int stonesBetweenLevels = 3;
// The last level stops this far below the screen's middle when scrolled to the top.
constexpr float topMargin = 3.f;
// At a scale of 1.8 a meadow tile covers 972 by 1728 pixels.
constexpr ArtSize segmentArt{540.f, 960.f};
constexpr float segmentScale = 1.8f;
constexpr ArtSize popupArt{600.f, 700.f};
constexpr ArtSize barArt{580.f, 129.f};
constexpr const char* missionTemplate = "Prefabs/Map/ItemMission";
// The bottom buttons stand clear of the banner advert shown along the bottom once a level is chosen.
constexpr float bottomRowPixels = 150.f;

// A point of the path, t counted in levels from level 1.
Vec3 pathPoint(float t) {
    // t = 0 is level 1 at (0, -4). Level 2 lies near x = 2.1, y = -1.7, level 3 near x = -0.1, y =
    // 0.6, and level 4 near x = -2.1, y = 2.9. Fractions of t give points between levels.
    return {swingWidth * std::sin(t * swingPerLevel), firstLevelY + t * levelSpacing, 0.f};
}

// Rows of meadow under the whole path, each with a mirrored copy either side for wide screens.
void addGround(GameObject& path, int levels) {
    const float tileWidth = units(segmentArt.width * segmentScale);
    const float tileHeight = units(segmentArt.height * segmentScale);
    // One tile height above the spot where a further level would stand, so the meadow goes on past
    // the last button.
    const float top = pathPoint(static_cast<float>(levels)).y + tileHeight;
    int index = 0;
    // Rows start a quarter tile below level 1 and step by one tile height. The index counts rows,
    // giving the three tiles of a row the same name and alternating the two pictures.
    for (float y = firstLevelY - tileHeight * 0.25f; y < top; y += tileHeight, ++index) {
        for (int side = -1; side <= 1; ++side) {
            GameObject& tile =
                addPicture(path, "Ground" + std::to_string(index),
                           index % 2 == 0 ? "art/ui/map/segment" : "art/ui/map/segment2",
                           {static_cast<float>(side) * tileWidth, y, 10.f}, segmentArt.width * segmentScale,
                           segmentArt.height * segmentScale, groundLayer);
            // A negative x scale mirrors the side tiles, so each meets the middle one along the
            // same edge of the drawing and no seam shows.
            tile.transform.localScale.x = side == 0 ? 1.f : -1.f;
            tile.getComponent<SpriteRenderer>()->partOfBackdrop = true;
        }
    }
}

void addStones(GameObject& path, int levels) {
    // There is one gap fewer than there are levels, so four levels get 3 * 3 = 9 stones, and none
    // or one level gets no stones.
    for (int level = 0; level + 1 < levels; ++level) {
        for (int stone = 1; stone <= stonesBetweenLevels; ++stone) {
            // Dividing by one more than the number of stones keeps them off the levels: the first
            // gap has stones at t = 0.25, 0.5 and 0.75.
            const float t = static_cast<float>(level) +
                            static_cast<float>(stone) / static_cast<float>(stonesBetweenLevels + 1);
            Vec3 at = pathPoint(t);
            // Between the ground at 10 and the levels at 0, in step with the drawing order.
            at.z = 5.f;
            addPicture(path, "Stone", "art/ui/map/pathDot", at, 34.f, 34.f, pathLayer);
        }
    }
}

// "LevelParent" + N: its first picture shows the state, child 0 is the button with the number
// as its own child 0; stars sit under a won level.
void addLevel(GameObject& path, int number) {
    // Level numbers start at 1 but the path counts from 0.
    Vec3 at = pathPoint(static_cast<float>(number - 1));
    GameObject& level = path.createChild("LevelParent" + std::to_string(number));
    level.transform.localPosition = at;
    auto& animator = level.addComponent<Animator>();
    // Pulses the level's first child between its normal size and 1.12 times that, 0.6 seconds each
    // way. The child is found by position, so the button has to stay child 0.
    animator.clips["current"] = [](GameObject& shown) {
        if (std::vector<GameObject*> parts = shown.children(); !parts.empty()) {
            shown.engine()
                .tweens()
                .scale(*parts[0], {1.12f, 1.12f, 1.f}, 0.6f)
                .ease(Ease::easeInOutQuad)
                .pingPong();
        }
    };
    // Created before "Stars" so that it becomes child 0. It starts with the locked picture.
    GameObject& button =
        addButton(level, "LevelButton", "art/ui/map/levelLocked", {}, 120.f, 120.f, levelLayer);
    addLabel(button, "Number", "", {0.f, units(2.f), -0.1f}, 46.f, lightText, levelLayer + 1);
    // The button is there from the start, so the map can lock it before the first click.
    button.addComponent<Button>();
    button.addComponent<ChooseLevel>().button = button.handle();
    GameObject& stars = level.createChild("Stars");
    stars.transform.localPosition = {0.f, units(-70.f), -0.2f};
    for (int i = 0; i < 3; ++i) {
        // Offsets are -38, 0 and 38 pixels, with the middle star 6 pixels lower, which makes a
        // shallow arc.
        const float x = units(38.f) * static_cast<float>(i - 1);
        const float y = i == 1 ? units(-6.f) : 0.f;
        addPicture(stars, "Star" + std::to_string(i + 1), "art/ui/map/starEmpty", {x, y, 0.f}, 40.f, 40.f,
                   levelLayer + 2);
    }
    // Hidden until something activates it, so a level not yet won shows no empty stars.
    stars.setActive(false);
}

// Needs totalLevel to be set already. The levels, stones, ground and avatar are children of the
// path, so scrolling moves them together.
GameObject& buildPath(Scene& scene, ReadDataMap& levels) {
    GameObject& path = scene.createObject("MapPath");
    auto& scroller = path.addComponent<MapScroller>();
    scroller.highest = 0.f;
    // The max keeps t at 0 when there are no levels.
    const float lastLevelY = pathPoint(static_cast<float>(std::max(levels.totalLevel - 1, 0))).y;
    // The path scrolls down by a negative offset. With 30 levels the last stands at y = 62.7, so
    // the lowest offset is -59.7, which brings it to y = 3. With four levels or fewer the sum
    // comes out above 0 and the min holds the range at 0, so the map does not scroll.
    scroller.lowest = std::min(0.f, -(lastLevelY - topMargin));
    levels.scroller = Component::weakOf(scroller);
    addGround(path, levels.totalLevel);
    addStones(path, levels.totalLevel);
    for (int n = 1; n <= levels.totalLevel; ++n) {
        addLevel(path, n);
    }
    GameObject& avatar =
        addPicture(path, "Avatar", "art/ui/map/avatar", {0.f, firstLevelY, -1.f}, 100.f, 130.f, avatarLayer);
    levels.Avatar = avatar.handle();
    // Relative to a level: 95 pixels above its centre and one unit in front.
    levels.avatarOffset = {0.f, units(95.f), -1.f};
    return path;
}

void registerMissionTemplate(Templates& templates) {
    // Templates belong to the engine rather than to the scene, so they are still there when the
    // map is built again. This check keeps the template from being added twice.
    if (templates.contains(missionTemplate)) {
        return;
    }
    templates.add(missionTemplate, [](GameObject& line) {
        addLabel(line, "Count", "", {0.f, units(-90.f), -0.1f}, 40.f, darkText, popupLayer + 2);
        addPicture(line, "Picture", "", {}, 100.f, 100.f, popupLayer + 2);
    });
}

// The level popup: the level's name, its target score or goal pictures with counts, Play.
GameObject& buildPopup(Scene& scene, ReadDataMap& levels, ControllerButtonMap& map) {
    GameObject& root = scene.createObject("LayerLoadLevel");
    root.transform.localPosition = {0.f, 0.f, -30.f};
    addPicture(root, "Cover", "art/ui/menu/fade", {0.f, 0.f, 1.f}, 4800.f, 4800.f, popupLayer - 1);
    // As large as the cover, so presses beside the card do not reach the map.
    addPressArea(root, 4800.f, 4800.f);
    GameObject& card =
        addPicture(root, "Card", "art/ui/map/popup", {}, popupArt.width, popupArt.height, popupLayer);
    // The show clip below grows the card back to this same 0.9, so change both together.
    card.transform.localScale = {0.9f, 0.9f, 1.f};
    levels.txtLevel = Component::weakOf(
        addLabel(card, "txtLevel", "", popupArt.at(300.f, 70.f), 56.f, lightText, popupLayer + 1));
    levels.txtGoal = Component::weakOf(
        addLabel(card, "txtGoal", "Goal", popupArt.at(300.f, 170.f), 36.f, darkText, popupLayer + 1));
    levels.txtScore = Component::weakOf(
        addLabel(card, "txtScore", "", popupArt.at(300.f, 252.f), 64.f, lightText, popupLayer + 1));
    // Shares its spot with txtScore. Both start empty, and text in both at once would overlap.
    levels.txtLimit = Component::weakOf(
        addLabel(card, "txtLimit", "", popupArt.at(300.f, 252.f), 48.f, lightText, popupLayer + 1));
    GameObject& missions = card.createChild("parentMission");
    missions.transform.localPosition = popupArt.at(300.f, 380.f);
    // The goal pictures are 100 pixels wide, so this spacing leaves 50 between neighbours.
    missions.addComponent<RowLayout>().spacing = units(150.f);
    levels.parentMission = missions.handle();
    // Goal lines are made from the template of this name, which buildGameMap() registers before
    // the popup is built.
    levels.itemMission = missionTemplate;
    GameObject& play = addButton(card, "btnPlay", "art/ui/map/playSmall", popupArt.at(300.f, 600.f), 260.f,
                                 100.f, popupLayer + 1);
    addLabel(play, "label", "Play", {0.f, units(2.f), -0.1f}, 48.f, lightText, popupLayer + 2);
    map.btnPlay = play.handle();
    GameObject& close = addButton(card, "btnCloseLayer", "art/ui/shop/close", popupArt.at(560.f, 44.f), 80.f,
                                  80.f, popupLayer + 2);
    // The close button is wired here, while Play is just handed over as a handle. The weak
    // reference makes a press do nothing once the controller is gone.
    Button::wire(close.handle(), [handle = Component::weakOf(map)] {
        if (ControllerButtonMap* shown = handle.get()) {
            shown->btnCloseLayer();
        }
    });
    auto& animator = root.addComponent<Animator>();
    // Activates the popup, then sets the card to 0.5 before growing it, so each opening starts
    // from the same size. easeOutBack overshoots 0.9 slightly before settling.
    animator.clips["LayerLoadLevelShow"] = [](GameObject& shown) {
        shown.setActive(true);
        if (GameObject* face = shown.findChild("Card")) {
            face->transform.localScale = {0.5f, 0.5f, 1.f};
            shown.engine().tweens().scale(*face, {0.9f, 0.9f, 1.f}, 0.25f).ease(Ease::easeOutBack);
        }
    };
    animator.clips["LayerLoadLevelHide"] = [](GameObject& shown) { shown.setActive(false); };
    // The popup is built complete but hidden, and the show clip is what activates it.
    root.setActive(false);
    return root;
}

// Hands the count's label back through text, so the caller can pass the controller's field
// directly.
GameObject& addCounter(GameObject& bar, const std::string& name, const std::string& icon, float x,
                       Weak<TextMesh>& text) {
    GameObject& pocket = bar.createChild(name);
    // The art's pockets, placed in its own 540 x 120 units.
    constexpr float artScale = barArt.width / 540.f;
    // Turns the drawing's units into the bar's pixels: at 580 / 540, an x of 150 becomes about
    // 161, and 60 becomes about 64, the middle of the bar's height.
    pocket.transform.localPosition = barArt.at(x * artScale, 60.f * artScale);
    addPicture(pocket, "Icon", icon, {units(-92.f), 0.f, -0.1f}, 50.f, 50.f, barLayer + 1);
    text = Component::weakOf(
        addLabel(pocket, "Count", "0", {units(30.f), 0.f, -0.1f}, 28.f, lightText, barLayer + 1));
    return pocket;
}

// Coins and baskets across the top; back and more games in the bottom left corner, the lucky
// spin and the shop in the bottom right, each kept to its corner of any screen.
void buildBars(Scene& scene, ControllerButtonMap& map) {
    GameObject& top = scene.createObject("MapTopBar");
    auto& topAnchor = top.addComponent<AnchorMultiResolution>();
    topAnchor.anchor = AnchorMultiResolution::ScreenAnchor::TopCenter;
    // Half the bar's height plus 10 pixels, which leaves a 10 pixel gap above it.
    topAnchor.yTransform = -units(barArt.height * 0.5f + 10.f);
    // Just z is set here, since x and y come from the anchor.
    top.transform.localPosition.z = -10.f;
    addPicture(top, "Bar", "art/ui/map/topBar", {}, barArt.width, barArt.height, barLayer);
    addCounter(top, "Coins", "art/ui/shop/coin", 150.f, map.txtTotalCoin);
    addCounter(top, "Baskets", "art/ui/basket", 390.f, map.txtTotalBasket);

    GameObject& left = scene.createObject("MapButtonsLeft");
    auto& leftAnchor = left.addComponent<AnchorMultiResolution>();
    leftAnchor.anchor = AnchorMultiResolution::ScreenAnchor::BottomLeft;
    // Buttons are 120 pixels wide, so a centre 80 pixels in leaves 20 to the screen's edge. The
    // second button, 140 further along, leaves 20 between the two.
    leftAnchor.xTransform = units(80.f);
    leftAnchor.yTransform = units(bottomRowPixels);
    left.transform.localPosition.z = -10.f;
    map.btnBack = addButton(left, "btnBack", "art/ui/map/backButton", {}, 120.f, 120.f, barLayer).handle();
    map.btnMore =
        addButton(left, "btnMore", "art/ui/map/moreButton", {units(140.f), 0.f, 0.f}, 120.f, 120.f, barLayer)
            .handle();

    GameObject& right = scene.createObject("MapButtonsRight");
    auto& rightAnchor = right.addComponent<AnchorMultiResolution>();
    rightAnchor.anchor = AnchorMultiResolution::ScreenAnchor::BottomRight;
    // Mirrors the left corner with negative offsets: the shop button is nearest the edge and the
    // spin button 140 pixels inward.
    rightAnchor.xTransform = -units(80.f);
    rightAnchor.yTransform = units(bottomRowPixels);
    right.transform.localPosition.z = -10.f;
    map.ButtonSpin = addButton(right, "ButtonSpin", "art/ui/map/spinButton", {units(-140.f), 0.f, 0.f}, 120.f,
                               120.f, barLayer)
                         .handle();
    map._btnShop = addButton(right, "btnShop", "art/ui/map/shopButton", {}, 120.f, 120.f, barLayer).handle();
}

// More games: the shared layer, opened and closed through the map's own buttons.
void buildMoreGamesLayer(Scene& scene, ControllerButtonMap& map) {
    MoreGames more = buildMoreGames(scene);
    // The shared builder also makes its own opening button, which the map does not need because
    // btnMore opens the layer.
    scene.destroy(more.button);
    map.LayerMore = more.list.layer;
    if (GameObject* layer = more.list.layer.get()) {
        // The close button is found by name, and the field is left as an empty handle if the layer
        // has no such child.
        map.btnCloseMore = layer->findChild("btnCloseMoreGame")
                               ? layer->findChild("btnCloseMoreGame")->handle()
                               : Weak<GameObject>();
    }
}

// Two empty parents at fixed depths. The level popup at -30 lies between the shop's holder at -20
// and the spin's at -40.
void buildLayerHolders(Scene& scene, ControllerButtonMap& map) {
    GameObject& shops = scene.createObject("LayerParent");
    shops.transform.localPosition = {0.f, 0.f, -20.f};
    map.LayerParent = shops.handle();
    GameObject& spins = scene.createObject("LayerSpin");
    spins.transform.localPosition = {0.f, 0.f, -40.f};
    map.LayerSpin = spins.handle();
}

// Keeps the order of fruitNames(), so a fruit's index there is also its index in the list of
// pictures.
std::vector<std::string> fruitPictures() {
    std::vector<std::string> pictures;
    for (const std::string& fruit : fruitNames()) {
        pictures.push_back("art/fruit/" + fruit);
    }
    return pictures;
}

} // namespace

void buildGameMap(Scene& scene) {
    buildMainCamera(scene);
    // Must come before any goal line is made from the template.
    registerMissionTemplate(scene.engine().templates());
    GameObject& root = scene.createObject("MapControls");
    auto& levels = root.addComponent<ReadDataMap>();
    // Set before buildPath(), which sizes the ground, stones, buttons and scroll range from it.
    levels.totalLevel = shippedLevels(scene.engine().resources());
    // The order matters to code that picks by index: 0 is the current level's picture, 1 the
    // locked one.
    levels.lstSpriteButton = {"art/ui/map/levelCurrent", "art/ui/map/levelLocked"};
    levels.spriteCompleted = "art/ui/map/levelDone";
    levels.spriteStar = "art/ui/map/star";
    levels.spriteStarEmpty = "art/ui/map/starEmpty";
    levels.lstSprite = fruitPictures();
    levels.lstSpriteBug = {"art/pieces/worm1", "art/pieces/worm2"};
    // Added before the builders below, because they store their handles in it.
    auto& map = root.addComponent<ControllerButtonMap>();
    buildPath(scene, levels);
    map.LayerLoadLevel = buildPopup(scene, levels, map).handle();
    buildBars(scene, map);
    buildMoreGamesLayer(scene, map);
    buildLayerHolders(scene, map);
    map.FadeScene = buildSceneFade(scene).handle();
    scene.createObject("AdManager").addComponent<AdManager>();
}

} // namespace orchard
