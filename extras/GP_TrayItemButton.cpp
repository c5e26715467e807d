/*
 * Passes clicks to the tray and draws the tray's answer. A click changes nothing on the button
 * itself: pressButton alters the tray, and update sees the difference on reading it again and
 * calls show.
 */
#include "extras/GP_TrayItemButton.h"

#include "meta/MusicControll.h"
#include "platform/Scene.h"

namespace orchard {

void GP_TrayItemButton::onPointerClick() {
    GP_TrayItem* owner = tray.get();
    // Checked before the sound, so a locked button stays silent as well as idle.
    if (!owner || owner->isLocked(booster)) {
        return;
    }
    MusicControll& sound = MusicControll::instance(scene());
    sound.MakeSound(sound.ButtonClick);
    owner->pressButton(booster);
}

void GP_TrayItemButton::update() {
    const GP_TrayItem* owner = tray.get();
    if (!owner) {
        return;
    }
    // The hand shows itself instead, hovering over the board.
    const Look look{.locked = owner->isLocked(booster),
                    .count = owner->count(booster),
                    .armed = owner->isArmed(booster) && booster != GP_TrayItem::Booster::bantay};
    // An empty optional equals no Look, so the first frame with a tray always draws, even a count
    // of 0.
    if (look != shown) {
        show(look);
        shown = look;
    }
}

void GP_TrayItemButton::show(const Look& look) {
    if (SpriteRenderer* art = face.get()) {
        art->sprite = look.locked ? lockedSprite : normalSprite;
    }
    if (GameObject* picture = icon.get()) {
        picture->setActive(!look.locked);
    }
    if (TextMesh* text = countText.get()) {
        text->text = std::to_string(look.count);
    }
    if (GameObject* marker = openMarker.get()) {
        marker->setActive(look.armed);
    }
}

} // namespace orchard
