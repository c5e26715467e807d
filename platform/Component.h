#pragma once

#include "platform/Routine.h"
#include "platform/TypeSlot.h"
#include "platform/Weak.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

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
    // A component and its life token share one block; the class it is made as frees it whole.
    static void* operator new(size_t size) { return LifeToken::makeRoom(size); }
    static void operator delete(void* component) { LifeToken::freeRoom(component); }

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return isEnabled; }
    void setEnabled(bool enable);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed; }

    template <class T> static Weak<T> weakOf(T& component) { return Weak<T>(&component, component.token); }

    // This component as a T, or null: what dynamic_cast answers. A final class has no kin, so
    // the class the component was made as tells at once; for any other the answer is the same
    // for every component made as the same class, so it is asked once.
    template <class T> static T* as(Component* component) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return component->madeAs == typeSlot<T>() ? static_cast<T*>(component) : nullptr;
        } else {
            Kinship& kin = kinship(component->madeAs, typeSlot<T>());
            if (!kin.known) {
                T* cast = dynamic_cast<T*>(component);
                kin = {true, cast != nullptr, cast ? bytesOf(cast) - bytesOf(component) : 0};
                return cast;
            }
            return kin.related ? reinterpret_cast<T*>(bytesOf(component) + kin.offset) : nullptr;
        }
    }

    // Routines run on the engine's scheduler and end when this component is destroyed.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // For a component whose update has nothing left to do, ever: frames stop visiting it from
    // the next walk of the updates on, which matters where every piece on the board has one.
    void stopUpdates();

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
    // Whether a component made as one class is also of another, and where in it that part lies.
    struct Kinship {
        bool known = false;
        bool related = false;
        std::ptrdiff_t offset = 0;
    };
    // Kept per thread, for games played side by side, and for the whole process: the classes'
    // kinship never changes.
    static Kinship& kinship(size_t madeAs, size_t wanted);
    template <class T> static char* bytesOf(T* pointer) {
        return reinterpret_cast<char*>(const_cast<std::remove_const_t<T>*>(pointer));
    }

    friend class GameObject;
    friend class Scene;

    GameObject* owner = nullptr;
    // The typeSlot of the class it was made as.
    size_t madeAs = 0;
    // Set by the object it is added to.
    LifeToken* token = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
    bool resting = false;
    // Most components never start a routine, and going they need not look for any.
    bool hasStartedRoutines = false;
};

} // namespace orchard
