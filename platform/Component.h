#pragma once

#include "platform/Routine.h"
#include "platform/Weak.h"

#include <memory>
#include <string_view>

namespace orchard {

class Collider2D;
class Engine;
class GameObject;
class Scene;
class Transform;

// Behaviour attached to a game object. The engine calls the lifecycle hooks: awake when the
// object first comes to life (after its whole template or scene is built), onEnable/onDisable as
// it is switched, start before its first update, update every frame, onDestroy when it goes.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return isEnabled; }
    void setEnabled(bool enable);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed; }

    template <class T> static Weak<T> weakOf(T& component) { return Weak<T>(&component, component.token); }

    // Routines run on the engine's scheduler and end when this component is destroyed.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}

    // Pointer hooks, for objects with a collider under the pointer.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    // Pressed and released on this same object.
    virtual void onPointerClick() {}

    virtual void onTriggerEnter(Collider2D& other) { (void)other; }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner = nullptr;
    std::shared_ptr<LifeToken> token;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
};

} // namespace orchard
