#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/Weak.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orchard {

class Engine;
class Scene;

// A named thing in a scene: a transform, a tag, an active flag and an ordered list of components.
// Objects are owned by their scene; hold them through handle(), which tells when they are gone.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // An object and its life token share one block.
    static void* operator new(size_t size) { return LifeToken::makeRoom(size); }
    static void operator delete(void* object) { LifeToken::freeRoom(object); }

    std::string name;
    std::string tag;
    Transform transform{*this};

    Scene& scene() const { return *owningScene; }
    Engine& engine() const;
    uint64_t id() const { return objectId; }
    Weak<GameObject> handle() { return Weak<GameObject>(this, token); }

    bool activeSelf() const { return isActiveSelf; }
    // Asked many times a frame by the engine and the game alike, so the answer kept since the
    // scenes last changed is given here without a call.
    bool activeInHierarchy() const {
        return activeKnownAt == *sceneVersion ? activeKnown : findActiveInHierarchy();
    }
    void setActive(bool active);
    bool isDestroyed() const { return destroyed; }

    GameObject* parent() const;
    std::vector<GameObject*> children() const;
    GameObject& createChild(std::string childName);
    // A direct child by name, or a descendant by a path such as "Panel/Button".
    GameObject* findChild(std::string_view path) const;

    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        added.madeAs = typeSlot<T>();
        added.token = LifeToken::of(component.get());
        attach(std::move(component), hasOwnUpdate<T>(), hearsTriggers<T>());
        return added;
    }

    // Lookups match a type or any type derived from it, in component order.
    template <class T> T* getComponent() const {
        for (const auto& component : components) {
            if (component->destroyed) {
                continue;
            }
            if (auto* match = Component::as<T>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> found;
        appendComponents(found);
        return found;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> found = getComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    template <class T> T* getComponentInParent() const {
        for (const GameObject* object = this; object; object = object->parent()) {
            if (T* match = object->getComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    size_t componentCount() const { return components.size(); }
    // Whether any component it has had hears its colliders' trigger contacts: contacts between
    // objects that hear none change nothing, and physics does not look for them.
    bool hearsTriggers() const { return listensToTriggers; }

private:
    friend class Scene;
    friend class Component;
    friend class Physics2D;

    // A class that leaves update as Component has it does nothing each frame, and its
    // components need no visit then. One whose update cannot be looked at counts as updating.
    template <class T> static constexpr bool hasOwnUpdate() {
        if constexpr (requires { &T::update; }) {
            return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        } else {
            return true;
        }
    }

    // The same for the trigger hook: a class that leaves it as Component has it hears nothing.
    template <class T> static constexpr bool hearsTriggers() {
        if constexpr (requires { &T::onTriggerEnter; }) {
            return !std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider2D&)>;
        } else {
            return true;
        }
    }

    bool findActiveInHierarchy() const;
    void attach(std::unique_ptr<Component> component, bool updates, bool hears);
    void awakenComponent(Component& component);
    void enableComponent(Component& component);
    void disableComponent(Component& component);

    template <class T> void appendComponents(std::vector<T*>& found) const {
        for (const auto& component : components) {
            if (!component->destroyed) {
                if (auto* match = Component::as<T>(component.get())) {
                    found.push_back(match);
                }
            }
        }
    }
    template <class T> void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        appendComponents(found);
        for (const Transform* child : transform.children()) {
            child->gameObject().collectInChildren(found, includeInactive);
        }
    }

    Scene* owningScene;
    uint64_t objectId;
    // Set by the scene that makes it.
    LifeToken* token = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    // Those of `components` whose class has its own update, in the same order.
    std::vector<Component*> updaters;
    // Some of `components` are destroyed and wait to be let go at the end of the frame.
    bool lostComponents = false;
    // Its place among the objects of its scene, and whether the scene walks it each frame.
    uint64_t sceneOrder = 0;
    bool listedUpdating = false;
    bool listensToTriggers = false;
    // The last physics step on which it had a simulated body.
    uint64_t movedOnStep = 0;
    bool isActiveSelf = true;
    // The engine's count of changes to its scenes, and activeInHierarchy as it stood at one.
    const uint64_t* sceneVersion;
    mutable uint64_t activeKnownAt = 0;
    mutable bool activeKnown = true;
    bool awoken = false;
    bool destroyed = false;
};

} // namespace orchard
