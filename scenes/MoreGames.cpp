/*
 * Builds the more-games button and the full-screen layer it opens. The LayerMoreGame component
 * sits on a host object above the layer, so it stays active while the layer is hidden and the
 * button can still reach it. Both buttons hold only a weak handle to it and call openLayer or
 * closeLayer. The entry template is registered under the path that the component names, so the
 * component has to be created first.
 */
#include "scenes/MoreGames.h"

#include "meta/LayerMoreGame.h"
#include "platform/Button.h"
#include "platform/Colliders.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

#include <string>

namespace orchard {

namespace {

// Over the map and its popups, under the scene fade.
constexpr int layerOrder = 60;
// Larger than any screen, so the cover hides the map on every shape of screen.
constexpr float coverSize = 60.f;
constexpr float iconSize = 1.4f;
constexpr float buttonSize = 1.2f;

SpriteRenderer& addPicture(GameObject& object, const std::string& sprite, float size, int order) {
    auto& picture = object.addComponent<SpriteRenderer>();
    picture.sprite = sprite;
    picture.width = size;
    picture.height = size;
    picture.sortingOrder = order;
    return picture;
}

TextMesh& addWords(GameObject& object, const std::string& words, float fontSize, int order) {
    auto& text = object.addComponent<TextMesh>();
    text.text = words;
    text.fontSize = fontSize;
    text.onCanvas = true;
    text.sortingOrder = order;
    return text;
}

// The size is the full width, as for the pictures, so an icon of 1.4 gets a radius of 0.7.
void addRound(GameObject& object, float size) {
    object.addComponent<CircleCollider2D>().radius = size / 2.f;
}

// One entry of the list: the game's icon with its name under it.
void registerEntryTemplate(Templates& templates, const std::string& path) {
    // The templates belong to the engine, not to the scene, so a second build can find the path
    // already taken and must leave that entry as it is.
    if (templates.contains(path)) {
        return;
    }
    templates.add(path, [](GameObject& entry) {
        addRound(entry, iconSize);
        GameObject& icon = entry.createChild("Icon");
        addPicture(icon, "", iconSize, layerOrder + 2);
        GameObject& name = entry.createChild("Name");
        name.transform.localPosition = {0.f, -0.95f, 0.f};
        addWords(name, "", 0.3f, layerOrder + 2);
    });
}

GameObject& buildLayer(Scene& scene, GameObject& host, LayerMoreGame& list) {
    GameObject& layer = scene.createObject("LayerMoreGame", &host);
    layer.transform.localPosition = {0.f, 0.f, -5.f};
    addPicture(layer, "art/ui/menu/fade", coverSize, layerOrder);
    // The collider is as large as the dimming picture, so presses beside the close button stop
    // here and do not reach the map. The close button lies one unit in front of it.
    auto& cover = layer.addComponent<BoxCollider2D>();
    cover.width = coverSize;
    cover.height = coverSize;
    GameObject& title = scene.createObject("MoreGamesTitle", &layer);
    title.transform.localPosition = {0.f, 4.f, -1.f};
    addWords(title, "More games", 0.6f, layerOrder + 1);
    // The list has no source yet; the button has already opened the developer's page.
    GameObject& note = scene.createObject("MoreGamesNote", &layer);
    note.transform.localPosition = {0.f, 3.f, -1.f};
    addWords(note, "Our other games open in the store", 0.3f, layerOrder + 1);
    GameObject& content = scene.createObject("Content", &layer);
    content.transform.localPosition = {0.f, 2.f, -1.f};
    GameObject& close = scene.createObject("btnCloseMoreGame", &layer);
    close.transform.localPosition = {0.f, -4.f, -1.f};
    addPicture(close, "art/ui/close", buttonSize, layerOrder + 1);
    addRound(close, buttonSize);
    Button::wire(close.handle(), [handle = Component::weakOf(list)] {
        if (LayerMoreGame* shown = handle.get()) {
            shown->closeLayer();
        }
    });
    list.Content = content.handle();
    return layer;
}

} // namespace

MoreGames buildMoreGames(Scene& scene) {
    GameObject& host = scene.createObject("MoreGames");
    auto& list = host.addComponent<LayerMoreGame>();
    registerEntryTemplate(scene.engine().templates(), list.ItemMoregame);
    GameObject& layer = buildLayer(scene, host, list);
    list.layer = layer.handle();
    layer.setActive(false);

    GameObject& button = scene.createObject("btnMoreGame");
    // One order below the layer's 60, so the open layer covers the button that opened it.
    addWords(button, "More games", 0.35f, layerOrder - 1);
    addRound(button, buttonSize);
    Button::wire(button.handle(), [handle = Component::weakOf(list)] {
        if (LayerMoreGame* shown = handle.get()) {
            shown->openLayer();
        }
    });
    // These are plain references, good only while the two objects live, so they must not be kept
    // beyond the scene.
    return {button, list};
}

} // namespace orchard
