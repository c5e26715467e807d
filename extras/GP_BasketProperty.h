#pragma once

#include "platform/Component.h"
#include "platform/Visuals.h"
#include "platform/Weak.h"

#include <string>
#include <string_view>

namespace orchard {

class WinningConditions;

// The fruit kind a thrown fruit stands for: its object name, less a "(Clone)" ending if it has
// one. Our engine names a copy after its template, so the name is usually the kind itself.
std::string fruitKindName(std::string_view objectName);

// One basket on the tray. Each thrown fruit it catches counts toward the fruit goal and takes one
// of its places; when none is left the basket goes and the tray brings another.
class GP_BasketProperty : public Component {
public:
    // The tray place this basket stands in.
    int index = 0;
    int count = 6;
    Weak<TextMesh> txtCount;
    Weak<Animator> anim;
    Weak<WinningConditions> winning;

    void awake() override;
    void onTriggerEnter(Collider2D& other) override;

    void RemoveCountBasket(int i);
    // For animation events that hide the basket for a moment.
    void SetActive();

private:
    void useUp();
};

} // namespace orchard
