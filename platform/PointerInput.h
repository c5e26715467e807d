#pragma once

#include "platform/Physics2D.h"
#include "platform/Vec.h"
#include "platform/Weak.h"

#include <functional>
#include <string>
#include <vector>

namespace orchard {

class GameObject;

// One thing a front end fed the pointer or the keys, as a recording of a game keeps it.
struct InputRecord {
    enum class Kind { press, move, release, click, key, scroll };
    Kind kind = Kind::press;
    // Where the pointer went (press, move, release).
    Vec3 at;
    // The name of the object clicked.
    std::string object;
    int key = 0;
    bool held = false;
    float notches = 0.f;
};

// Key codes the game asks about; front ends map their own keys onto these.
namespace keys {
inline constexpr int escape = 27;
} // namespace keys

// The one pointer (mouse or finger) and the held keys, in world coordinates. Front ends feed
// it between frames; it calls the pointer hooks of the objects whose colliders are under it.
// A press reaches the topmost object and keeps going down through every collider that lets
// the pointer pass, so a fruit and the cell below it both see it.
class PointerInput {
public:
    explicit PointerInput(Physics2D& physics) : physics(physics) {}
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    // Moves there, then presses the objects under the pointer. A press while one is still held
    // ends the earlier one first, with onPointerUp but no click.
    void press(Vec3 world);
    // Objects newly under the pointer get onPointerEnter, those it left onPointerExit.
    void move(Vec3 world);
    // Moves there, then every pressed object gets onPointerUp, and those also under the pointer
    // now then get onPointerClick.
    void release(Vec3 world);
    // Down, up and click straight to one object, for buttons pressed by the simulator. Leaves
    // the pointer itself alone.
    void click(GameObject& object);

    bool isPressed() const { return pressed; }
    Vec3 position() const { return pointer; }

    void setKeyHeld(int key, bool held);
    bool isKeyHeld(int key) const;

    // Mouse wheel or two-finger scroll fed since the last frame ended, in notches; positive
    // scrolls the view up, the way the wheel turns away from the player.
    void scroll(float notches);
    float scrolledThisFrame() const { return scrolled; }
    // Called by the engine once a frame's updates have read the scroll.
    void endFrame() { scrolled = 0.f; }

    // Told of every input before it takes effect, so a game can be recorded and played again.
    void setRecorder(std::function<void(const InputRecord&)> recorder) { record = std::move(recorder); }
    // Feeds a recorded input as it was fed; a click goes to the object given.
    void replay(const InputRecord& input, GameObject* clicked);

    // Who a press at this point reaches, topmost first.
    std::vector<GameObject*> objectsAt(Vec3 world) const;

private:
    using Handles = std::vector<Weak<GameObject>>;
    Handles moveTo(Vec3 world);
    void tell(InputRecord input) const;

    Physics2D& physics;
    Vec3 pointer;
    bool pressed = false;
    Handles hovered;
    Handles pressedObjects;
    std::vector<int> heldKeys;
    float scrolled = 0.f;
    std::function<void(const InputRecord&)> record;
};

} // namespace orchard
