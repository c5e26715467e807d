/*
 * Fills a layer with one clickable entry for each listed game except this one, then fetches the
 * icons one after another. Opening shows the layer, builds the entries and starts the icon
 * routine; closing destroys the entries and stops that routine. Building and icon loading both
 * skip the game's own package, and count links the two by pointing into listItem.
 */
#include "meta/LayerMoreGame.h"

#include "meta/MusicControll.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

#include <memory>

namespace orchard {

namespace {

// A closed layer's downloads stop with it, so a reopened layer fills its icons from the start.
constexpr const char* iconRoutine = "LoadIcons";

struct Download {
    bool finished = false;
    bool ok = false;
    std::string bytes;
};

} // namespace

void LayerMoreGame::start() {
    _moregame.clear();
}

void LayerMoreGame::BindingData() {
    listItem.clear();
    for (const moregame& game : _moregame) {
        if (!isOwnGame(game)) {
            addEntry(game);
        }
    }
    startRoutine(iconRoutine, LoadIcons());
}

void LayerMoreGame::addEntry(const moregame& game) {
    GameObject* entry = scene().instantiate(ItemMoregame, Content.get());
    if (!entry) {
        return;
    }
    const std::vector<GameObject*> parts = entry->children();
    if (parts.size() > 1) {
        if (TextMesh* name = parts[1]->getComponent<TextMesh>()) {
            name->text = game.Username;
        }
    }
    // The object's name carries the package, and the click handler reads it back from there to
    // build the page address.
    entry->name = game.Package;
    Weak<GameObject> handle = entry->handle();
    Button::wire(handle, [this, handle] {
        if (GameObject* clicked = handle.get()) {
            openGamePage(clicked->name);
        }
    });
    listItem.push_back(handle);
}

void LayerMoreGame::openGamePage(const std::string& package) {
    engine().urls().open(detailsPagePrefix + package);
}

// One download at a time, in list order; a failed one leaves the template's picture.
Routine LayerMoreGame::LoadIcons() {
    // The loop runs over a copy because the routine is suspended between frames, and a change to
    // _moregame meanwhile would invalidate its iterators.
    for (const moregame& game : std::vector<moregame>(_moregame)) {
        if (isOwnGame(game)) {
            continue;
        }
        auto download = std::make_shared<Download>();
        // The callback shares ownership of the record, so a download that finishes after the
        // routine was stopped still has somewhere to write.
        engine().pictures().download(game.LinkImage, [download](bool ok, std::string bytes) {
            download->finished = true;
            download->ok = ok;
            download->bytes = std::move(bytes);
        });
        while (!download->finished) {
            co_await nextFrame();
        }
        // With the own game second of three, listItem holds the first and third, so count is 0 and
        // then 1. A missing entry gets no icon, but count still moves on.
        GameObject* entry = count < static_cast<int>(listItem.size()) ? listItem[count].get() : nullptr;
        if (download->ok && entry && !entry->children().empty()) {
            if (SpriteRenderer* icon = entry->children()[0]->getComponent<SpriteRenderer>()) {
                icon->picture = std::make_shared<const std::string>(std::move(download->bytes));
            }
        }
        ++count;
    }
}

void LayerMoreGame::RemoveData() {
    for (const Weak<GameObject>& entry : listItem) {
        if (GameObject* object = entry.get()) {
            scene().destroy(*object);
        }
    }
    // The stop and the reset belong together: the next opening starts a new routine that must
    // begin at entry 0.
    stopRoutine(iconRoutine);
    count = 0;
}

void LayerMoreGame::openLayer() {
    clickSound();
    if (GameObject* shown = layer.get()) {
        shown->setActive(true);
    }
    BindingData();
    engine().urls().open(developerPageUrl);
}

void LayerMoreGame::closeLayer() {
    clickSound();
    if (GameObject* shown = layer.get()) {
        shown->setActive(false);
    }
    RemoveData();
}

void LayerMoreGame::clickSound() {
    if (MusicControll* player = MusicControll::musicControll(engine())) {
        player->MakeSound(player->ButtonClick);
    }
}

} // namespace orchard
