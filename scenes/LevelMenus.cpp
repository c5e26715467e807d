/*
 * Adds to the level scene what the player presses outside the board: the buttons on the win and
 * loss cards, the corner menu, and the lesson and basket hint that cover the board.
 * buildLevelMenus runs the builders in turn, and the cards must already be in the scene, because
 * their buttons are attached to objects found by name. Small helpers make pictures, words, click
 * areas and buttons. What a button does is left to its component, which is told the button's type,
 * while the animations are functions stored by clip name on an Animator. Fixed layer numbers keep
 * menu, cards and lessons stacked in that order.
 */
#include "scenes/LevelMenus.h"

#include "extras/GP_BasketHint.h"
#include "extras/GP_ControllerButtonLayer.h"
#include "extras/GP_ControllerButtonMenu.h"
#include "layout/AnchorMultiResolution.h"
#include "meta/AdManager.h"
#include "meta/TutorialScripts.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneSettings.h"

#include <string>

namespace orchard {

namespace {

// Drawing layers: the cards' buttons over the cards, the menu over the heads-up display, the
// lesson over everything but the fade.
constexpr int cardButtonLayer = 53;
// The menu's panel and buttons use 36 and 37. The mission slots of the heads-up display reach 33,
// so the open menu covers them.
constexpr int menuLayer = 35;
// The lesson and the hint use 70 to 73, clear of the card buttons at 53 and their label at 54.
constexpr int tutorialLayer = 70;
// Larger than any screen, so a full-screen cover covers every shape of screen.
constexpr float coverSize = 60.f;

// Returns the new renderer so that a caller can keep a weak reference to it, as the lesson does
// for the picture it changes.
SpriteRenderer& addPicture(GameObject& object, const std::string& sprite, float width, float height,
                           int order) {
    auto& picture = object.addComponent<SpriteRenderer>();
    picture.sprite = sprite;
    picture.width = width;
    picture.height = height;
    picture.sortingOrder = order;
    return picture;
}

// The position is relative to the parent. The words themselves are not set here; the caller fills
// them in through the returned text, at once or later.
TextMesh& addWords(Scene& scene, const std::string& name, Vec3 at, float fontSize, int order,
                   GameObject& parent) {
    GameObject& object = scene.createObject(name, &parent);
    object.transform.localPosition = at;
    auto& text = object.addComponent<TextMesh>();
    text.fontSize = fontSize;
    text.onCanvas = true;
    text.sortingOrder = order;
    return text;
}

// The click area is separate from the picture, so a caller that resizes one has to resize the
// other.
void addBox(GameObject& object, float width, float height) {
    auto& area = object.addComponent<BoxCollider2D>();
    area.width = width;
    area.height = height;
}

// The press shows as a quick swell of the button.
Animator& addPressAnimation(GameObject& button) {
    // The clip has the same name on the next, retry and close buttons alike, so it must not be
    // renamed for one of them.
    auto& animator = button.addComponent<Animator>();
    animator.clips["btnNextClick"] = [](GameObject& pressed) {
        pressed.engine().tweens().punchScale(pressed, {0.15f, 0.15f, 0.f}, 0.3f);
    };
    return animator;
}

// Picture and click area get the same size, so the whole art can be pressed. Name, type and art
// are independent: the type is what the button's component goes by.
GameObject& addCardButton(Scene& scene, GameObject& card, const std::string& name,
                          GP_ControllerButtonLayer::TypeButton type, const std::string& sprite, Vec3 at,
                          float width, float height) {
    GameObject& button = scene.createObject(name, &card);
    button.transform.localPosition = at;
    addPicture(button, sprite, width, height, cardButtonLayer);
    addBox(button, width, height);
    addPressAnimation(button);
    button.addComponent<GP_ControllerButtonLayer>().typeButton = type;
    return button;
}

void addNextButton(Scene& scene, GameObject& card) {
    constexpr float width = 2.4f;
    constexpr float height = 1.f;
    // The button hangs from the row on the card, so it shows and hides with it. Its label is a
    // child of the button in turn and swells with it on a press.
    GameObject& next = addCardButton(scene, card, "btnNext", GP_ControllerButtonLayer::TypeButton::btnNext,
                                     "art/ui/next", {0.f, -2.35f, -1.f}, width, height);
    // The label sits where the art leaves room for it, left of the arrow.
    TextMesh& label = addWords(scene, "btnNextLabel", {-0.2f, 0.04f, 0.f}, 0.42f, cardButtonLayer + 1, next);
    label.text = "Next";
}

// Over the card's top right corner, clear of the title ribbon.
void addCloseButton(Scene& scene, GameObject& card, const std::string& name) {
    // Both cards use the same type, art and place, so the name passed in is what tells the two
    // close buttons apart in the scene.
    addCardButton(scene, card, name, GP_ControllerButtonLayer::TypeButton::btnCloseLayer, "art/ui/close",
                  {3.2f, 3.2f, -1.f}, 0.75f, 0.75f);
}

// The panel drops down from the menu button: "anim2" opens it, "anim1" folds it away.
void addPanelAnimation(GameObject& panel) {
    auto& animator = panel.addComponent<Animator>();
    animator.clips["anim2"] = [](GameObject& shown) {
        // The panel is hidden when this clip is played, so it has to switch itself on first. It
        // then starts from a fifth of its height each time, whatever scale it was left with.
        shown.setActive(true);
        shown.transform.localScale = {1.f, 0.2f, 1.f};
        shown.engine().tweens().scale(shown, {1.f, 1.f, 1.f}, 0.2f);
    };
    animator.clips["anim1"] = [](GameObject& shown) {
        // Closing within the 0.2 seconds of opening would otherwise leave that tween changing the
        // scale of a hidden panel. After the cancel the scale is put back to full.
        shown.engine().tweens().cancel(shown);
        shown.transform.localScale = {1.f, 1.f, 1.f};
        shown.setActive(false);
    };
}

GameObject& addMenuButton(Scene& scene, GameObject& parent, const std::string& name,
                          GP_ControllerButtonMenu::TypeButton type, const std::string& sprite, Vec3 at,
                          float size) {
    GameObject& button = scene.createObject(name, &parent);
    button.transform.localPosition = at;
    addPicture(button, sprite, size, size, menuLayer + 2);
    auto& area = button.addComponent<CircleCollider2D>();
    // Half the picture's width, so the round area just touches its edges: 0.45 for the menu button
    // and 0.375 for those in the panel.
    area.radius = size * 0.5f;
    auto& control = button.addComponent<GP_ControllerButtonMenu>();
    control.typeButton = type;
    // Every menu button gets both pairs, whatever its type. Within a pair the picture for on comes
    // first and the one for off second.
    control.Sounds = {"art/ui/menu/soundOn", "art/ui/menu/soundOff"};
    control.Music = {"art/ui/menu/musicOn", "art/ui/menu/musicOff"};
    return button;
}

// The buttons go in the card's "Buttons" row, which shows once the result stands.
GameObject* buttonRowOf(Scene& scene, const char* card) {
    GameObject* layer = scene.find(card, true);
    GameObject* row = layer ? layer->findChild("Buttons") : nullptr;
    // A card without a row takes the buttons directly, and then they show as soon as the card
    // does. If the card itself is missing the result is null.
    return row ? row : layer;
}

// A card that is not in the scene is passed over without an error. The win card offers next and
// close, the loss card retry and close.
void buildResultButtons(Scene& scene) {
    if (GameObject* win = buttonRowOf(scene, "LayerWin")) {
        addNextButton(scene, *win);
        addCloseButton(scene, *win, "btnCloseWin");
    }
    if (GameObject* lose = buttonRowOf(scene, "LayerGameOver")) {
        // Under the reason for the loss, across the card's lower edge.
        addCardButton(scene, *lose, "btnRetry", GP_ControllerButtonLayer::TypeButton::btnRetry,
                      "art/ui/retry", {0.f, -2.95f, -1.f}, 1.15f, 1.15f);
        addCloseButton(scene, *lose, "btnCloseLayer");
    }
}

// The menu button keeps to the top right corner of any screen, just under the heads-up display;
// its panel hangs below it with the sound, music, home and rate buttons.
void buildLevelMenu(Scene& scene) {
    GameObject& corner = scene.createObject("LevelMenu");
    auto& anchor = corner.addComponent<AnchorMultiResolution>();
    anchor.anchor = AnchorMultiResolution::ScreenAnchor::TopRight;
    // The column is centred 0.75 in from the screen's edge. The 1.1 wide panel reaches 0.55
    // further, so the whole menu takes 1.3 units and fits the 1.4 that LevelLayout.cpp keeps free
    // for it.
    anchor.xTransform = -0.75f;
    anchor.yTransform = -3.15f;
    // One fade is built for the scene, and the four panel buttons share it through its handle.
    GameObject& fade = buildSceneFade(scene);

    addMenuButton(scene, corner, "btnMenu", GP_ControllerButtonMenu::TypeButton::btnMenu,
                  "art/ui/menu/button", {0.f, 0.f, -45.f}, 0.9f);
    constexpr float panelWidth = 1.1f;
    constexpr float panelHeight = 3.9f;
    GameObject& panel = scene.createObject("BgMenuGPlay", &corner);
    // The panel's top edge meets the lower edge of the 0.9 button, at -0.45. With half its height
    // of 1.95 added, its centre comes to -2.4.
    panel.transform.localPosition = {0.f, -0.45f - panelHeight * 0.5f, -44.f};
    addPicture(panel, "art/ui/menu/panel", panelWidth, panelHeight, menuLayer + 1);
    addPanelAnimation(panel);

    struct Place {
        const char* name;
        GP_ControllerButtonMenu::TypeButton type;
        const char* sprite;
    };
    const Place places[] = {
        {"btnSound", GP_ControllerButtonMenu::TypeButton::btnSound, "art/ui/menu/soundOn"},
        {"btnMusic", GP_ControllerButtonMenu::TypeButton::btnMusic, "art/ui/menu/musicOn"},
        {"btnBack", GP_ControllerButtonMenu::TypeButton::btnBack, "art/ui/menu/home"},
        {"btnRate", GP_ControllerButtonMenu::TypeButton::btnRate, "art/ui/menu/rate"},
    };
    // The art's four places, 96 units apart from 96 down its 460 units of height.
    constexpr float unit = panelHeight / 460.f;
    // The bound has to match the number of entries in places, which are laid out from top to
    // bottom.
    for (int i = 0; i < 4; ++i) {
        // A step of 96 art units is about 0.81 world units, a little more than the 0.75 buttons,
        // so they do not touch. The first sits at 1.95 - 0.81 = 1.14 and the last at about -1.31.
        const float y = panelHeight * 0.5f - 96.f * static_cast<float>(i + 1) * unit;
        GameObject& button = addMenuButton(scene, panel, places[i].name, places[i].type, places[i].sprite,
                                           {0.f, y, -1.f}, 0.75f);
        // addMenuButton has just added this component, so the pointer can be used without a check.
        button.getComponent<GP_ControllerButtonMenu>()->FadeScene = fade.handle();
    }
    // The panel starts folded away and waits for its "anim2" clip.
    panel.setActive(false);
}

void buildTutorial(Scene& scene) {
    GameObject& root = scene.createObject("Tutorial");
    root.transform.localPosition = {0.f, 0.3f, -70.f};
    addPicture(root, "art/ui/menu/fade", coverSize, coverSize, tutorialLayer);
    // The area is as large as the dark cover, so presses beside the panel land on the lesson and
    // not on the board under it.
    addBox(root, coverSize, coverSize);
    auto& animator = root.addComponent<Animator>();
    animator.clips["tutorialShow"] = [](GameObject& shown) {
        shown.setActive(true);
        // The swell is applied to the panel and not to the root, which would make the dark cover
        // pulse as well.
        if (GameObject* panel = shown.findChild("TutorialPanel")) {
            shown.engine().tweens().punchScale(*panel, {0.1f, 0.1f, 0.f}, 0.4f);
        }
    };
    animator.clips["tutorialHide"] = [](GameObject& shown) { shown.setActive(false); };

    // The panel's art is 700 by 600 units; positions below are in world units from its centre.
    constexpr float unit = 8.4f / 700.f;
    GameObject& panel = scene.createObject("TutorialPanel", &root);
    panel.transform.localPosition = {0.f, 0.f, -1.f};
    // One art unit is 0.012 world units here, which makes the panel 8.4 by 7.2.
    addPicture(panel, "art/ui/tutorial/panel", 700.f * unit, 600.f * unit, tutorialLayer + 1);
    auto& lessons = root.addComponent<TutorialScripts>();
    TextMesh& title =
        addWords(scene, "TutorialTitle", {0.f, 242.f * unit, -1.f}, 0.5f, tutorialLayer + 3, panel);
    lessons.titleText = Component::weakOf(title);
    GameObject& picture = scene.createObject("TutorialPicture", &panel);
    picture.transform.localPosition = {0.f, 26.f * unit, -1.f};
    // The lesson component keeps this renderer so that it can put each lesson's picture on it. The
    // frame stays 7.2 by 3.6 units, so art of another shape would be stretched.
    lessons.image = Component::weakOf(addPicture(picture, "", 600.f * unit, 300.f * unit, tutorialLayer + 2));
    // The lines sit at -170 and -220 art units, that is -2.04 and -2.64 below the centre. Each is
    // its own text object, so long advice has to be split by hand.
    for (int line = 0; line < 2; ++line) {
        TextMesh& advice = addWords(scene, "TutorialAdvice" + std::to_string(line + 1),
                                    {0.f, (-170.f - 50.f * static_cast<float>(line)) * unit, -1.f}, 0.36f,
                                    tutorialLayer + 3, panel);
        advice.color = {0.25f, 0.18f, 0.1f, 1.f};
        (line == 0 ? lessons.adviceLine1 : lessons.adviceLine2) = Component::weakOf(advice);
    }
    // The close mark is drawn into the panel's corner; the button is the round place over it.
    GameObject& close = scene.createObject("tutorialClose", &panel);
    // The centre is at 3.72 and the radius 0.48, so the area ends exactly at the panel's right
    // edge, 4.2. It moves with the art, since all of it is scaled by the same unit.
    close.transform.localPosition = {310.f * unit, 244.f * unit, -2.f};
    close.addComponent<CircleCollider2D>().radius = 40.f * unit;
    close.addComponent<TutorialCloseButton>();
    lessons.ButtonClose = close.handle();
    // Each entry is read by position: title, picture, first and second line of advice. Swapped
    // strings would still compile and show up in the wrong place.
    lessons.Sprites = {{
        {"Match three", "art/ui/tutorial/lesson1Match", "Drag a fruit onto its neighbour",
         "to line up three of a kind."},
        {"Line of four", "art/ui/tutorial/lesson2Line", "Line up four fruits of a kind",
         "to make a line piece."},
        {"Cross two lines", "art/ui/tutorial/lesson3Bomb", "Match in an L or a T shape", "to make a bomb."},
        {"Five in a row", "art/ui/tutorial/lesson4Orb", "Line up five fruits of a kind",
         "to make a colour orb."},
    }};
}

// Over the board like a lesson, on the lesson's layer: the two never show at once.
void buildBasketHint(Scene& scene) {
    // The hint's component sits on this holder, which stays active, while the card below it is
    // what gets switched on and off. On the card itself the component would be switched off
    // together with it.
    GameObject& holder = scene.createObject("BasketHint");
    auto& hint = holder.addComponent<GP_BasketHint>();
    GameObject& card = scene.createObject("BasketHintCard", &holder);
    card.transform.localPosition = {0.f, 0.3f, -70.f};
    addPicture(card, "art/ui/menu/fade", coverSize, coverSize, tutorialLayer);
    addBox(card, coverSize, coverSize);
    // The hint has no button. The whole cover takes the tap, and this component is there to answer
    // it.
    card.addComponent<GP_BasketHintCover>();
    hint.card = card.handle();
    // The card's art is 600 by 420 units; positions below are in world units from its centre.
    constexpr float unit = 7.8f / 600.f;
    // Turns a place measured in the art, from its top left corner with y downwards, into units
    // from the card's centre with y upwards. The basket at (300, 155) comes to x = 0 and y = 55 *
    // 0.013 = 0.715. The tutorial measures from the centre instead, so its numbers cannot be
    // copied over.
    auto at = [](float x, float y) { return Vec3{(x - 300.f) * unit, (210.f - y) * unit, -1.f}; };
    // A second picture on the same object as the cover, one layer above it, so switching the card
    // hides both.
    addPicture(card, "art/ui/basketHint", 600.f * unit, 420.f * unit, tutorialLayer + 1);
    GameObject& picture = scene.createObject("BasketHintPicture", &card);
    picture.transform.localPosition = at(300.f, 155.f);
    addPicture(picture, "art/ui/basket", 1.7f, 1.4f, tutorialLayer + 2);
    addWords(scene, "BasketHintTitle", at(300.f, 50.f), 0.5f, tutorialLayer + 3, card).text = "Baskets";
    const char* lines[] = {"Fruit you clear falls into the baskets below.",
                           "When the baskets run out, the level is lost.", "Buy more in the shop."};
    // The lines go at 245, 290 and 335 down the art, which is about -0.46, -1.04 and -1.63 from
    // the centre. A fourth at 380 would land on the "Tap to play" words.
    for (int line = 0; line < 3; ++line) {
        TextMesh& words =
            addWords(scene, "BasketHintLine" + std::to_string(line + 1),
                     at(300.f, 245.f + 45.f * static_cast<float>(line)), 0.27f, tutorialLayer + 3, card);
        words.text = lines[line];
        words.color = {0.25f, 0.18f, 0.1f, 1.f};
    }
    TextMesh& tap = addWords(scene, "BasketHintTap", at(300.f, 380.f), 0.24f, tutorialLayer + 3, card);
    tap.text = "Tap to play";
    tap.color = {0.55f, 0.4f, 0.2f, 1.f};
    // Switched off once all its parts are in place; the hint component brings it back through the
    // handle.
    card.setActive(false);
}

} // namespace

// Call this after the result cards are built, or they are left without buttons. The lesson and the
// hint are built together or not at all, so other code must not count on either being in the
// scene.
void buildLevelMenus(Scene& scene, const SceneSettings& settings) {
    scene.createObject("AdManager").addComponent<AdManager>();
    buildResultButtons(scene);
    buildLevelMenu(scene);
    if (settings.withLessons()) {
        buildTutorial(scene);
        buildBasketHint(scene);
    }
}

} // namespace orchard
