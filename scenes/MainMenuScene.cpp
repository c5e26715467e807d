/*
 * Builds the opening menu from separate scene objects, drawn from pixel sizes and placed in world
 * units. buildGameMenu makes the camera, background, title and farmer, then the scene fade, whose
 * handle goes to the ControllerButton that also receives the play, menu, sound, music and rate
 * buttons. No press is handled here: the helpers draw the parts, give them press areas and hand
 * them to components. The farmer's wave and the drop-down's opening are clips stored by name in an
 * Animator, for other code to play.
 */
#include "layout/AnchorMultiResolution.h"
#include "meta/AdManager.h"
#include "meta/ControllerButton.h"
#include "meta/MenuDecor.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/PixelArt.h"
#include "scenes/SceneParts.h"

namespace orchard {

using namespace pixelArt;

namespace {

constexpr int backgroundLayer = 0;
constexpr int artLayer = 10;
constexpr int menuLayer = 30;
constexpr ArtSize backgroundArt{540.f, 960.f};
constexpr ArtSize logoArt{600.f, 260.f};
constexpr ArtSize playArt{320.f, 130.f};
constexpr ArtSize farmerArt{300.f, 400.f};
// The backgrounds are drawn a little larger than the portrait screen so no edge shows.
constexpr float backgroundScale = 1.8f;
// How long the farmer's wave lasts before the arm comes down.
constexpr float waveSeconds = 1.2f;

// A mirrored copy on each side carries the scene on to the edges of a landscape screen.
void buildBackground(Scene& scene) {
    GameObject& background = scene.createObject("Background");
    background.transform.localPosition = {0.f, 0.f, 20.f};
    // 540 * 1.8 / 80 = 12.15 units wide, and the height comes to 960 * 1.8 / 80 = 21.6 against a
    // view of 16. With the two copies the backdrop spans 36.45 units.
    const float width = units(backgroundArt.width * backgroundScale);
    for (int side = -1; side <= 1; ++side) {
        // The copies are children of the middle picture, flipped by a negative x scale, so the
        // edges that touch show the same column of the art and the seam matches. The middle one
        // must keep scale 1, or its children would be flipped back.
        GameObject& copy = side == 0 ? background : background.createChild(side < 0 ? "Left" : "Right");
        copy.transform.localPosition.x = static_cast<float>(side) * width;
        copy.transform.localScale.x = side == 0 ? 1.f : -1.f;
        auto& picture = copy.addComponent<SpriteRenderer>();
        picture.width = width;
        picture.height = units(backgroundArt.height * backgroundScale);
        picture.sortingOrder = backgroundLayer;
        picture.partOfBackdrop = true;
    }
    // The renderers above get no sprite; the names go to ChangeBackGround on the parent object
    // instead.
    background.addComponent<ChangeBackGround>().ListBackground = {
        "art/ui/mainmenu/background1", "art/ui/mainmenu/background2", "art/ui/mainmenu/background3"};
}

// The title sign; a tap on it opens the map as Play does, without the fade.
void buildLogo(Scene& scene) {
    GameObject& root = scene.createObject("Title");
    root.transform.localPosition = {0.f, 4.4f, 0.f};
    GameObject& logo =
        addPicture(root, "Logo", "art/ui/mainmenu/logo", {}, logoArt.width, logoArt.height, artLayer);
    addPressArea(logo, logoArt.width, logoArt.height);
    logo.addComponent<GM_ButtonController>();
    addLabel(logo, "TitleText", "Orchard", logoArt.at(300.f, 140.f), 96.f, darkText, artLayer + 1);
}

// The farmer waves now and then: the waving picture for a moment, with a little hop.
void buildFarmer(Scene& scene) {
    GameObject& farmer = scene.createObject("Farmer");
    farmer.transform.localPosition = {-2.3f, -4.6f, 0.f};
    auto& picture = farmer.addComponent<SpriteRenderer>();
    picture.sprite = "art/ui/mainmenu/farmer";
    // The clip below changes only the sprite, so the waving picture is drawn at this size too and
    // needs the same 300 by 400 shape to avoid being stretched.
    picture.width = units(farmerArt.width * 0.9f);
    picture.height = units(farmerArt.height * 0.9f);
    picture.sortingOrder = artLayer;
    auto& animator = farmer.addComponent<Animator>();
    animator.clips["anim2"] = [](GameObject& shown) {
        auto* art = shown.getComponent<SpriteRenderer>();
        art->sprite = "art/ui/mainmenu/farmerWave";
        shown.engine().tweens().punchPosition(shown, {0.f, 0.25f, 0.f}, 0.5f, 2);
        // This tween changes nothing and serves as a timer: 1.2 seconds after the clip starts, its
        // completion puts the standing picture back. The hop takes 0.5 seconds, so the arm stays
        // up for another 0.7.
        shown.engine()
            .tweens()
            .value(shown, 0.f, 1.f, waveSeconds, [](float) {})
            .onComplete([handle = shown.handle()] {
                // The farmer may have been destroyed while the timer ran, so the handle is checked
                // before use.
                if (GameObject* still = handle.get()) {
                    still->getComponent<SpriteRenderer>()->sprite = "art/ui/mainmenu/farmer";
                }
            });
    };
    farmer.addComponent<ControllerAnimation>().anim = farmer.handle();
}

GameObject& buildPlayButton(Scene& scene) {
    GameObject& play = scene.createObject("ButtonPlay");
    play.transform.localPosition = {0.8f, -1.2f, 0.f};
    addPicture(play, "PlayArt", "art/ui/mainmenu/play", {}, playArt.width, playArt.height, menuLayer);
    addPressArea(play, playArt.width, playArt.height);
    addLabel(play, "label", "Play", playArt.at(160.f, 62.f), 64.f, lightText, menuLayer + 1);
    return play;
}

// The drop-down hangs from the menu button in the top right corner: sound, music, rate.
GameObject& buildDropDown(GameObject& corner, ControllerButton& controls) {
    constexpr ArtSize panelArt{130.f, 460.f};
    // The panel is 460 pixels high, so moving its centre down by 36 + 230 puts its top 36 below
    // the menu button's centre. That button reaches 45 down and is drawn two orders higher, so it
    // hides the panel's top 9 pixels.
    GameObject& panel = addPicture(corner, "BgMenu", "art/ui/menu/panel", {0.f, units(-36.f - 230.f), 1.f},
                                   panelArt.width, panelArt.height, menuLayer);
    auto& animator = panel.addComponent<Animator>();
    animator.clips["buttonbgmenushow"] = [](GameObject& shown) {
        shown.setActive(true);
        // Each opening starts again from a fifth of the height and unrolls in 0.2 seconds, so the
        // idle clip can hide the panel without resetting its scale.
        shown.transform.localScale = {1.f, 0.2f, 1.f};
        shown.engine().tweens().scale(shown, {1.f, 1.f, 1.f}, 0.2f);
    };
    animator.clips["buttonbgmenuidle"] = [](GameObject& shown) { shown.setActive(false); };
    controls.ButtonSound = addButton(panel, "ButtonSound", "art/ui/menu/soundOn", panelArt.at(65.f, 96.f),
                                     96.f, 96.f, menuLayer + 1)
                               .handle();
    controls.ButtonMusic = addButton(panel, "ButtonMusic", "art/ui/menu/musicOn", panelArt.at(65.f, 192.f),
                                     96.f, 96.f, menuLayer + 1)
                               .handle();
    controls.ButtonRate = addButton(panel, "ButtonRate", "art/ui/menu/rate", panelArt.at(65.f, 288.f), 96.f,
                                    96.f, menuLayer + 1)
                              .handle();
    panel.setActive(false);
    return panel;
}

void buildMenuControls(Scene& scene, GameObject& fade) {
    GameObject& root = scene.createObject("MenuControls");
    auto& controls = root.addComponent<ControllerButton>();
    controls.SpriteSounds = {"art/ui/menu/soundOn", "art/ui/menu/soundOff"};
    controls.SpriteMusics = {"art/ui/menu/musicOn", "art/ui/menu/musicOff"};
    controls.FadeScene = fade.handle();
    controls.ButtonPlay = buildPlayButton(scene).handle();
    GameObject& corner = scene.createObject("MenuCorner");
    auto& anchor = corner.addComponent<AnchorMultiResolution>();
    anchor.anchor = AnchorMultiResolution::ScreenAnchor::TopRight;
    anchor.xTransform = -0.8f;
    anchor.yTransform = -0.8f;
    controls.ButtonMenu =
        addButton(corner, "ButtonMenu", "art/ui/menu/button", {}, 90.f, 90.f, menuLayer + 2).handle();
    controls.animButtonBgMenu = buildDropDown(corner, controls).handle();
}

} // namespace

void buildGameMenu(Scene& scene) {
    buildMainCamera(scene);
    buildBackground(scene);
    buildLogo(scene);
    buildFarmer(scene);
    // The fade must exist first because the controller keeps its handle. It starts inactive, so
    // the menu is visible and takes presses at once.
    buildMenuControls(scene, buildSceneFade(scene));
    scene.createObject("AdManager").addComponent<AdManager>();
}

} // namespace orchard
