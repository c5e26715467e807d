/*
 * Keeps an object's active state, finds its relatives and brings its components to life. The tree
 * itself is held by the transforms, so look-ups of parents and children go through them. Whether
 * an object is active in its tree is remembered together with the engine's change count, so code
 * that alters a switch or the tree must report it through structureChanged before asking again.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace orchard {

// The count starts at 1 and activeKnownAt at 0, so the first question is worked out rather than
// answered from the unset memory.
GameObject::GameObject(Scene& scene, std::string name, uint64_t id)
    : name(std::move(name)), owningScene(&scene), objectId(id), sceneVersion(&scene.engine().sceneVersion()) {
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return owningScene->engine();
}

// Only switching an object or moving it to another parent changes the answer, and both change
// the scenes' version.
bool GameObject::findActiveInHierarchy() const {
    activeKnownAt = *sceneVersion;
    activeKnown = true;
    for (const GameObject* object = this; object; object = object->parent()) {
        if (!object->isActiveSelf) {
            activeKnown = false;
            break;
        }
    }
    return activeKnown;
}

void GameObject::setActive(bool active) {
    if (active == isActiveSelf || destroyed) {
        return;
    }
    // Read before the flag changes, to be compared with the answer afterwards. Under an inactive
    // parent both are false, so the switch is stored but the tree is not told.
    const bool wasActive = activeInHierarchy();
    isActiveSelf = active;
    owningScene->structureChanged();
    if (wasActive != activeInHierarchy()) {
        owningScene->setActiveInTree(*this, !wasActive);
    }
}

GameObject* GameObject::parent() const {
    return transform.parent() ? &transform.parent()->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> result;
    for (Transform* child : transform.children()) {
        result.push_back(&child->gameObject());
    }
    return result;
}

GameObject& GameObject::createChild(std::string childName) {
    return owningScene->createObject(std::move(childName), this);
}

// "Panel/Button" matches "Panel" here and looks for "Button" inside it. If that fails, the next
// child named "Panel" is tried. Inactive children are found, destroyed ones are not.
GameObject* GameObject::findChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : transform.children()) {
        GameObject& object = child->gameObject();
        if (object.destroyed || object.name != first) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return &object;
        }
        if (GameObject* deeper = object.findChild(path.substr(slash + 1))) {
            return deeper;
        }
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component, bool updates, bool hears) {
    component->owner = this;
    if (updates) {
        updaters.push_back(component.get());
        owningScene->listUpdating(*this);
    }
    if (hears && !listensToTriggers) {
        listensToTriggers = true;
        engine().physics().startHearing(*this);
    }
    owningScene->structureChanged();
    // Taken before the move below, which leaves `component` null.
    Component& added = *component;
    // Most objects get a few components: room for them is made once.
    if (components.empty()) {
        components.reserve(4);
    }
    components.push_back(std::move(component));
    if (awoken && activeInHierarchy()) {
        awakenComponent(added);
    }
}

void GameObject::awakenComponent(Component& component) {
    component.awoken = true;
    component.awake();
    // awake() may have disabled or destroyed the component or switched the object off, so all
    // three are tested only now.
    if (component.isEnabled && !component.destroyed && activeInHierarchy()) {
        component.onEnable();
        owningScene->queueStart(component);
    }
}

// The flag is set before the hook runs, so onEnable sees the component as enabled.
void GameObject::enableComponent(Component& component) {
    component.isEnabled = true;
    component.onEnable();
    owningScene->queueStart(component);
}

void GameObject::disableComponent(Component& component) {
    component.isEnabled = false;
    component.onDisable();
}

} // namespace orchard
