/*
 * Turns pointer positions, clicks, keys and scrolling into hook calls on game objects and stored
 * input state. Each input is first told to the recorder, if one is set. Pointer events then go
 * through moveTo, which finds the objects under the point and sends exits before enters. A press
 * remembers those objects, and the next release sends them up, then a click to those still under
 * the pointer. Objects are kept as weak handles because a hook may destroy them between calls.
 */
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
    // The receivers are listed before the first hook runs, so a component added by a hook does not
    // get this call.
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
        // An object with several colliders under the point is listed once, so it gets each hook
        // once.
        if (std::find(reached.begin(), reached.end(), object) == reached.end()) {
            reached.push_back(object);
        }
        // Colliders come topmost first, and the first that blocks the pointer is the last one
        // reached: with a pass-through A above a blocking B above C, the result is A and B.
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
    // Stored before the hooks run, so a hook that moves the pointer again compares against the new
    // set and does not repeat these exits and enters.
    hovered = under;
    sendAll(leaving, &Component::onPointerExit);
    sendAll(entering, &Component::onPointerEnter);
    return under;
}

namespace {

InputRecord recordOf(InputRecord::Kind kind) {
    InputRecord input;
    input.kind = kind;
    return input;
}

InputRecord pointerAt(InputRecord::Kind kind, Vec3 world) {
    InputRecord input = recordOf(kind);
    input.at = world;
    return input;
}

} // namespace

void PointerInput::tell(InputRecord input) const {
    if (record) {
        record(input);
    }
}

void PointerInput::move(Vec3 world) {
    tell(pointerAt(InputRecord::Kind::move, world));
    moveTo(world);
}

void PointerInput::press(Vec3 world) {
    tell(pointerAt(InputRecord::Kind::press, world));
    // A second press without a release ends the first one: its objects get their up, but no click,
    // before the pointer moves.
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
    tell(pointerAt(InputRecord::Kind::release, world));
    const Handles under = moveTo(world);
    // Emptied before the hooks run, so these objects are released once. Without an earlier press
    // the list is empty, and only the hover changes.
    const Handles released = std::exchange(pressedObjects, {});
    pressed = false;
    sendAll(released, &Component::onPointerUp);
    for (const Weak<GameObject>& object : released) {
        // If A and B were pressed and the pointer is now over B alone, both get the up but only B
        // gets the click.
        if (object && holds(under, object.get())) {
            send(object, &Component::onPointerClick);
        }
    }
}

// Sends down, up and click straight to one object, leaving the hover and press state alone. The
// record carries the object's name instead of a position.
void PointerInput::click(GameObject& object) {
    InputRecord input = recordOf(InputRecord::Kind::click);
    input.object = object.name;
    tell(input);
    const Weak<GameObject> target = object.handle();
    send(target, &Component::onPointerDown);
    send(target, &Component::onPointerUp);
    send(target, &Component::onPointerClick);
}

void PointerInput::setKeyHeld(int key, bool held) {
    InputRecord input = recordOf(InputRecord::Kind::key);
    input.key = key;
    input.held = held;
    tell(input);
    // Removing the key first keeps it listed at most once when it is reported held repeatedly.
    std::erase(heldKeys, key);
    if (held) {
        heldKeys.push_back(key);
    }
}

void PointerInput::scroll(float notches) {
    InputRecord input = recordOf(InputRecord::Kind::scroll);
    input.notches = notches;
    tell(input);
    // Notches add up across calls: 2 and then -0.5 raise the total by 1.5.
    scrolled += notches;
}

// Goes through the same entry points as live input, so replayed input is also told to the recorder
// if one is set. The caller finds the object for a click; with null the click is dropped.
void PointerInput::replay(const InputRecord& input, GameObject* clicked) {
    switch (input.kind) {
    case InputRecord::Kind::press:
        press(input.at);
        break;
    case InputRecord::Kind::move:
        move(input.at);
        break;
    case InputRecord::Kind::release:
        release(input.at);
        break;
    case InputRecord::Kind::click:
        if (clicked) {
            click(*clicked);
        }
        break;
    case InputRecord::Kind::key:
        setKeyHeld(input.key, input.held);
        break;
    case InputRecord::Kind::scroll:
        scroll(input.notches);
        break;
    }
}

bool PointerInput::isKeyHeld(int key) const {
    return std::find(heldKeys.begin(), heldKeys.end(), key) != heldKeys.end();
}

} // namespace orchard
