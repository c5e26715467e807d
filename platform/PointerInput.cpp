#include "platform/PointerInput.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <utility>

namespace orchard {

namespace {

using Hook = void (Component::*)();

bool holds(const std::vector<Weak<GameObject>>& handles, GameObject* object) {
    return std::any_of(handles.begin(), handles.end(),
                       [&](const Weak<GameObject>& handle) { return handle.get() == object; });
}

// Hooks may destroy the object or any of its components, so each call checks both again.
void send(const Weak<GameObject>& target, Hook hook) {
    if (!target) {
        return;
    }
    std::vector<Weak<Component>> receivers;
    for (Component* component : target->getComponents<Component>()) {
        receivers.push_back(Component::weakOf(*component));
    }
    for (const Weak<Component>& receiver : receivers) {
        if (!target) {
            return;
        }
        if (receiver && receiver->isActiveAndEnabled()) {
            (receiver.get()->*hook)();
        }
    }
}

void sendAll(const std::vector<Weak<GameObject>>& targets, Hook hook) {
    for (const Weak<GameObject>& target : targets) {
        send(target, hook);
    }
}

} // namespace

std::vector<GameObject*> PointerInput::objectsAt(Vec3 world) const {
    std::vector<GameObject*> reached;
    for (Collider2D* collider : physics.collidersAt(world)) {
        GameObject* object = &collider->gameObject();
        if (std::find(reached.begin(), reached.end(), object) == reached.end()) {
            reached.push_back(object);
        }
        if (!collider->passesPointerThrough) {
            break;
        }
    }
    return reached;
}

// Who leaves and who enters is settled before any hook runs; returns who is under the pointer.
PointerInput::Handles PointerInput::moveTo(Vec3 world) {
    pointer = world;
    Handles under;
    for (GameObject* object : objectsAt(world)) {
        under.push_back(object->handle());
    }
    Handles leaving;
    for (const Weak<GameObject>& before : hovered) {
        if (before && !holds(under, before.get())) {
            leaving.push_back(before);
        }
    }
    Handles entering;
    for (const Weak<GameObject>& now : under) {
        if (!holds(hovered, now.get())) {
            entering.push_back(now);
        }
    }
    hovered = under;
    sendAll(leaving, &Component::onPointerExit);
    sendAll(entering, &Component::onPointerEnter);
    return under;
}

void PointerInput::move(Vec3 world) {
    moveTo(world);
}

void PointerInput::press(Vec3 world) {
    if (pressed) {
        pressed = false;
        sendAll(std::exchange(pressedObjects, {}), &Component::onPointerUp);
    }
    Handles under = moveTo(world);
    pressed = true;
    pressedObjects = under;
    sendAll(under, &Component::onPointerDown);
}

void PointerInput::release(Vec3 world) {
    const Handles under = moveTo(world);
    const Handles released = std::exchange(pressedObjects, {});
    pressed = false;
    sendAll(released, &Component::onPointerUp);
    for (const Weak<GameObject>& object : released) {
        if (object && holds(under, object.get())) {
            send(object, &Component::onPointerClick);
        }
    }
}

void PointerInput::click(GameObject& object) {
    const Weak<GameObject> target = object.handle();
    send(target, &Component::onPointerDown);
    send(target, &Component::onPointerUp);
    send(target, &Component::onPointerClick);
}

void PointerInput::setKeyHeld(int key, bool held) {
    std::erase(heldKeys, key);
    if (held) {
        heldKeys.push_back(key);
    }
}

bool PointerInput::isKeyHeld(int key) const {
    return std::find(heldKeys.begin(), heldKeys.end(), key) != heldKeys.end();
}

} // namespace orchard
