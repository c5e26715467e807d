#pragma once

#include "platform/GameObject.h"
#include "platform/TypeSlot.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orchard {

class Engine;

// Owns the game objects of one loaded scene and drives their lifecycle each frame.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return sceneBuildIndex; }
    Engine& engine() const { return owningEngine; }

    GameObject& createObject(std::string objectName, GameObject* parent = nullptr);
    // A fresh object tree from the template registered under this resource path, or null
    // (with a log line) when there is none.
    GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);

    // Objects built inside a construction come to life together when the outermost one ends,
    // so their awake hooks can already see each other.
    void beginConstruction() { ++constructionDepth; }
    void endConstruction();

    void destroy(GameObject& object, double delaySeconds = 0.0);
    void destroy(Component& component);

    GameObject* find(std::string_view objectName, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> rootObjects() const;
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects) {
            if (!object->destroyed && (includeInactive || object->activeInHierarchy())) {
                object->appendComponents(found);
            }
        }
        return found;
    }
    // The first of findComponents. Asked every frame by the game, so the answer is kept until
    // the objects of either scene change.
    template <class T> T* findComponent(bool includeInactive = false) const {
        if (includeInactive) {
            return firstComponent<T>(true);
        }
        KeptFind& kept = keptFind(typeSlot<T>());
        if (kept.version != sceneVersion()) {
            kept = {sceneVersion(), static_cast<void*>(firstComponent<T>(false))};
        }
        return static_cast<T*>(kept.found);
    }

    // The engine's frame phases.
    void runStarts();
    void runUpdates();
    void runDelayedDestroys(double now);
    void collectDestroyed();
    void destroyAll();

    // Moves a root object tree (with its components) into another scene.
    void moveRootTo(GameObject& root, Scene& target);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // An object was made, gone, moved, re-parented, switched or got a component: what
    // findComponent kept may no longer hold.
    void structureChanged();

    void awaken(GameObject& object);
    void queueStart(Component& component);
    void destroyTree(GameObject& object);
    void destroyComponentNow(Component& component);
    void setActiveInTree(GameObject& object, bool nowActive);
    // Puts an object that just got a component that updates among the updating ones.
    void listUpdating(GameObject& object);
    // One of the object's components has stopped its updates; it leaves the lists before the
    // next walk, so that no walk under way changes under it.
    void restLater(GameObject& object);
    void letRest();
    void adopt(std::unique_ptr<GameObject> object);
    // The object is destroyed or has lost a component: the next collection clears it up.
    void noteForCollection(GameObject& object);
    // The two ways of finding what a collection clears up: each returns the first place it emptied.
    size_t collectNoted(std::vector<std::unique_ptr<GameObject>>& gone);
    size_t collectAll(std::vector<std::unique_ptr<GameObject>>& gone);
    size_t collect(std::unique_ptr<GameObject>& owned, size_t place,
                   std::vector<std::unique_ptr<GameObject>>& gone);

    template <class T> T* firstComponent(bool includeInactive) const {
        for (const auto& object : objects) {
            if (object->destroyed || (!includeInactive && !object->activeInHierarchy())) {
                continue;
            }
            for (const auto& component : object->components) {
                if (component->destroyed) {
                    continue;
                }
                if (auto* match = Component::as<T>(component.get())) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    struct KeptFind {
        uint64_t version = 0;
        void* found = nullptr;
    };
    KeptFind& keptFind(size_t slot) const;
    uint64_t sceneVersion() const;

    Engine& owningEngine;
    std::string sceneName;
    int sceneBuildIndex;
    std::vector<std::unique_ptr<GameObject>> objects;
    // The objects that have had a component of a class with its own update, in the order of
    // `objects` (by sceneOrder), so a frame walks only those. A frame walks a copy: objects made
    // during the updates wait for the next frame.
    std::vector<GameObject*> updating;
    std::vector<GameObject*> updatingNow;
    std::vector<Weak<GameObject>> resting;
    uint64_t lastOrder = 0;
    // By typeSlot: what findComponent found, and on which version of the scenes.
    mutable std::vector<KeptFind> keptFinds;
    std::vector<Weak<GameObject>> constructed;
    std::vector<Weak<Component>> pendingStarts;
    struct DelayedDestroy {
        Weak<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    // The earliest due time in `delayedDestroys`, or infinity when there is none.
    double nextDue = std::numeric_limits<double>::infinity();
    int constructionDepth = 0;
    bool hasDestroyed = false;
    // By sceneOrder, the objects noted for the next collection.
    std::vector<uint64_t> toCollect;
    // The objects of the walks under way down trees, each walk's stretch above the one it runs
    // in; whether each was live is noted as a destruction begins, before any hook runs.
    struct Walked {
        GameObject* object;
        bool wasLive = false;
    };
    std::vector<Walked> walking;
};

} // namespace orchard
