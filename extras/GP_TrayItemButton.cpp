#include "extras/GP_TrayItemButton.h"

#include "meta/MusicControll.h"
#include "platform/Scene.h"

namespace orchard {

void GP_TrayItemButton::onPointerClick() {
    GP_TrayItem* owner = tray.get();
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
    const bool locked = owner->isLocked(booster);
    if (SpriteRenderer* art = face.get()) {
        art->sprite = locked ? lockedSprite : normalSprite;
    }
    if (GameObject* picture = icon.get()) {
        picture->setActive(!locked);
    }
    if (TextMesh* text = countText.get()) {
        text->text = std::to_string(owner->count(booster));
    }
    if (GameObject* marker = openMarker.get()) {
        // The hand shows itself instead, hovering over the board.
        marker->setActive(owner->isArmed(booster) && booster != GP_TrayItem::Booster::bantay);
    }
}

} // namespace orchard
