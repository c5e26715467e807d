#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Weak.h"

#include <functional>
#include <utility>

namespace orchard {

// A clickable object: what a click does is wired by whoever owns the button. Pressing needs a
// collider on the same object; the simulator clicks it by name.
class Button : public Component {
public:
    std::function<void()> onClick;

    // Makes the object a button, if it is not one yet, that does this when clicked.
    static void wire(const Weak<GameObject>& object, std::function<void()> action) {
        if (GameObject* target = object.get()) {
            Button* button = target->getComponent<Button>();
            (button ? *button : target->addComponent<Button>()).onClick = std::move(action);
        }
    }

    void onPointerClick() override {
        if (onClick) {
            onClick();
        }
    }
};

} // namespace orchard
