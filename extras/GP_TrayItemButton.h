#pragma once

#include "extras/GP_TrayItem.h"
#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <optional>
#include <string>

namespace orchard {

// One booster's button on the tray. A click arms, disarms or asks for the shop through the tray;
// every frame the button shows what the tray holds: its count, the armed glow, the locked look.
// It writes its parts only when what it shows changes, as every frame would mostly repeat them.
// Its child 0 is the count badge (child 0 of that the count text), its child 1 the armed glow.
class GP_TrayItemButton : public Component {
public:
    Weak<GP_TrayItem> tray;
    GP_TrayItem::Booster booster = GP_TrayItem::Booster::bua;
    Weak<SpriteRenderer> face;
    // The normal look of the face, and the one it takes while another booster is in use.
    std::string normalSprite;
    std::string lockedSprite;
    Weak<GameObject> icon;
    Weak<TextMesh> countText;
    Weak<GameObject> openMarker;

    void onPointerClick() override;
    void update() override;

private:
    struct Look {
        bool locked = false;
        int count = 0;
        bool armed = false;
        bool operator==(const Look&) const = default;
    };
    void show(const Look& look);

    std::optional<Look> shown;
};

} // namespace orchard
