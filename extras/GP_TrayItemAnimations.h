#pragma once

#include "engine/GameEvents.h"
#include "extras/GP_TrayItem.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vec.h"
#include "platform/Weak.h"

#include <string>

namespace orchard {

// What the tray's boosters look like at work: the hand that hovers over the board while it is
// armed and points at the cells it takes, and the hammer that strikes a piece. It follows the
// tray and its booster events; the rules never wait for it.
class GP_TrayItemAnimations : public Component {
public:
    Weak<GP_TrayItem> tray;
    // The hand's button, above which the armed hand waits.
    Weak<GameObject> handButton;
    std::string ObjectBua = "Prefabs/TrayItem/bua";
    std::string ObjectBantay = "Prefabs/TrayItem/bantay";
    Weak<GameObject> bantayCurrent;

    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    void hear(const GameEvent& event);
    void BuaPlay(Vec3 position);
    Routine BanTayPlay(Vec3 position);

    GameEvents::SubscriptionId subscription = 0;
};

} // namespace orchard
