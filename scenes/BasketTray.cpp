/*
 * Builds the basket tray below the board and registers the templates for a basket and its icon.
 * The tray object is the parent of a row of slots, a catch area under them, and a bottom row with
 * the basket source, its stock count and two captions. Positions are relative to the tray, so
 * moving it moves everything. The builder also links the parts: GP_TrayBasket receives the slots,
 * the source and the count text, and GP_TrayWarning receives the renderers it marks.
 */
#include "scenes/BasketTray.h"

#include "engine/GameManager.h"
#include "extras/GP_Basket1.h"
#include "extras/GP_BasketProperty.h"
#include "extras/GP_BoxController.h"
#include "extras/GP_TrayBasket.h"
#include "extras/GP_TrayWarning.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"

#include <string>

namespace orchard {

namespace {

// An odd number puts one slot exactly at the tray's middle.
constexpr int slots = 9;
constexpr float slotPitch = 0.95f;
// From the board's lower edge down to the middle of the baskets.
constexpr float trayBelowBoard = 1.1f;
// Below the tray's middle: the catch area, then the basket source and its stock count.
constexpr float catchAreaDrop = 0.75f;
constexpr float sourceDrop = 1.25f;
// The captions on the stock's row: the tray's under its left end, the stock's right of its count.
constexpr float trayCaptionX = 3.1f;
constexpr float stockCaptionX = 1.65f;
constexpr float captionSize = 0.28f;
// Drawn over the falling fruit, which so seems to drop into the basket.
constexpr int basketLayer = 6;
// Above the tray's baskets on layer 6 and their texts on layer 7.
constexpr int iconLayer = 16;
constexpr const char* basketArt = "art/ui/basket";

SpriteRenderer& addSprite(GameObject& object, float width, float height, int order) {
    auto& art = object.addComponent<SpriteRenderer>();
    art.sprite = basketArt;
    art.width = width;
    art.height = height;
    art.sortingOrder = order;
    return art;
}

// White by default. The text is returned so that the caller can fill in the words, recolour it or
// keep a reference.
TextMesh& addCount(GameObject& object, float fontSize, int order) {
    auto& text = object.addComponent<TextMesh>();
    text.fontSize = fontSize;
    text.color = {1.f, 1.f, 1.f, 1.f};
    text.sortingOrder = order;
    return text;
}

// Under the tray's left end, saying what the row above is; beside the stock count, what it counts.
TextMesh& addCaption(Scene& scene, GameObject& tray, const std::string& name, const std::string& words, Vec3 at) {
    GameObject& caption = scene.createObject(name, &tray);
    caption.transform.localPosition = at;
    TextMesh& text = addCount(caption, captionSize, basketLayer + 1);
    text.text = words;
    text.color = {1.f, 0.97f, 0.85f, 1.f};
    return text;
}

void buildBasket(GameObject& root) {
    addSprite(root, 0.9f, 0.75f, basketLayer);
    auto& opening = root.addComponent<BoxCollider2D>();
    opening.width = 0.9f;
    opening.height = 0.7f;
    auto& animator = root.addComponent<Animator>();
    // The clip is a function that starts a tween on the object passed to it, so it captures
    // nothing and every basket can have its own copy.
    animator.clips["scale"] = [](GameObject& caught) {
        caught.engine().tweens().punchScale(caught, {0.15f, 0.15f, 0.f}, 0.3f, 4);
    };
    auto& property = root.addComponent<GP_BasketProperty>();
    GameObject& count = root.createChild("count");
    count.transform.localPosition = {0.f, -0.08f, -0.1f};
    // Taken from the property just added, so the label and the component start with the same
    // number.
    addCount(count, 0.32f, basketLayer + 1).text = std::to_string(property.count);
}

// Takes the board's position as its middle. For a board at y = 0 without a GameManager the height
// counts as 9, which gives 0 - 4.5 - 1.1 = -5.6.
Vec3 trayCentre(const GameObject& board) {
    const Vec3 centre = board.transform.position();
    const auto* manager = board.getComponent<GameManager>();
    const float height = manager ? manager->size * static_cast<float>(manager->boardHeight) : 9.f;
    return {centre.x, centre.y - height / 2.f - trayBelowBoard, 0.f};
}

} // namespace

void registerBasketTemplates(Templates& templates) {
    templates.add("Prefabs/Basket/basket", buildBasket);
    // Only a picture: unlike the basket it has no collider, animator or count.
    templates.add("Prefabs/Basket/basketIcon",
                  [](GameObject& root) { addSprite(root, 0.45f, 0.38f, iconLayer); });
}

GameObject& buildBasketTray(Scene& scene, GameObject& board) {
    GameObject& trayObject = scene.createObject("BasketTray");
    // Worked out once, from the board as it is now. The board needs its position and its
    // GameManager's sizes before this call, and since the tray is not its child, it does not
    // follow later moves.
    trayObject.transform.localPosition = trayCentre(board);
    auto& tray = trayObject.addComponent<GP_TrayBasket>();
    for (int i = 0; i < slots; ++i) {
        GameObject& slot = scene.createObject("Slot" + std::to_string(i), &trayObject);
        // The integer division 9 / 2 gives 4, so slot 0 stands at -3.8, slot 4 at 0 and slot 8 at
        // 3.8.
        slot.transform.localPosition = {static_cast<float>(i - slots / 2) * slotPitch, 0.f, 0.f};
        // Ids follow the order in which the slots are pushed to basketCurrent, so both must come
        // from the same loop.
        slot.addComponent<GP_Basket1>().id = i;
        tray.basketCurrent.push_back(slot.handle());
    }

    GameObject& catchArea = scene.createObject("MissedFruit", &trayObject);
    catchArea.transform.localPosition = {0.f, -catchAreaDrop, 0.f};
    auto& area = catchArea.addComponent<BoxCollider2D>();
    // One pitch wider than the slots: 10 * 0.95 = 9.5 reaches 4.75 to each side, past the
    // outermost baskets, whose edges lie at 4.25.
    area.width = static_cast<float>(slots + 1) * slotPitch;
    area.height = 0.4f;
    catchArea.addComponent<GP_BoxController>();

    GameObject& source = scene.createObject("BasketSource", &trayObject);
    source.transform.localPosition = {0.f, -sourceDrop, 0.f};
    addSprite(source, 0.6f, 0.5f, basketLayer);
    tray.basketInstance = source.handle();
    GameObject& stock = scene.createObject("BasketStock", &trayObject);
    stock.transform.localPosition = {0.65f, -sourceDrop, 0.f};
    TextMesh& stockCount = addCount(stock, 0.35f, basketLayer + 1);
    tray.txtTotalBasket = Component::weakOf(stockCount);
    auto& warning = trayObject.addComponent<GP_TrayWarning>();
    // The source must already have its sprite, as the result of getComponent is dereferenced
    // unchecked. The two captions are created within this list, and nothing else here keeps a
    // reference to them.
    warning.marked = {Component::weakOf<Renderer>(*source.getComponent<SpriteRenderer>()),
                      Component::weakOf<Renderer>(stockCount),
                      Component::weakOf<Renderer>(addCaption(scene, trayObject, "TrayCaption", "Baskets",
                                                             {-trayCaptionX, -sourceDrop, 0.f})),
                      Component::weakOf<Renderer>(addCaption(scene, trayObject, "StockCaption", "in stock",
                                                             {stockCaptionX, -sourceDrop, 0.f}))};
    return trayObject;
}

} // namespace orchard
