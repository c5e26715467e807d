/*
 * Makes child objects from pixel sizes, so that layers can be built straight from the coordinates
 * of their art. Sizes are turned into world units here, but positions must already be in units, as
 * ArtSize::at gives them.
 */
#include "scenes/PixelArt.h"

#include "platform/Colliders.h"

namespace orchard::pixelArt {

GameObject& addPicture(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                       float widthPixels, float heightPixels, int order) {
    GameObject& object = parent.createChild(name);
    object.transform.localPosition = at;
    auto& art = object.addComponent<SpriteRenderer>();
    art.sprite = sprite;
    art.width = units(widthPixels);
    art.height = units(heightPixels);
    art.sortingOrder = order;
    return object;
}

// Returns the text rather than its object, so callers can keep a handle to it and change the words
// later.
TextMesh& addLabel(GameObject& parent, const std::string& name, const std::string& words, Vec3 at,
                   float heightPixels, Color color, int order) {
    GameObject& object = parent.createChild(name);
    object.transform.localPosition = at;
    auto& text = object.addComponent<TextMesh>();
    text.text = words;
    text.fontSize = units(heightPixels);
    text.color = color;
    text.sortingOrder = order;
    return text;
}

void addPressArea(GameObject& object, float widthPixels, float heightPixels) {
    auto& area = object.addComponent<BoxCollider2D>();
    area.width = units(widthPixels);
    area.height = units(heightPixels);
}

// Picture and press area share one object and one size; what a press does is left to the caller.
GameObject& addButton(GameObject& parent, const std::string& name, const std::string& sprite, Vec3 at,
                      float widthPixels, float heightPixels, int order) {
    GameObject& button = addPicture(parent, name, sprite, at, widthPixels, heightPixels, order);
    addPressArea(button, widthPixels, heightPixels);
    return button;
}

} // namespace orchard::pixelArt
