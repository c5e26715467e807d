#include "platform/Scene.h"

#include "platform/Engine.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace orchard {

namespace {

// Only reads the tree, so it walks the transforms' own lists rather than a copy of each.
template <class Tree> void collectTree(GameObject& object, Tree& tree) {
    tree.push_back({&object});
    for (const Transform* child : object.transform.children()) {
        collectTree(child->gameObject(), tree);
    }
}

std::string lastPathPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : owningEngine(engine), sceneName(std::move(name)), sceneBuildIndex(buildIndex) {}

Scene::~Scene() {
    destroyAll();
}

GameObject& Scene::createObject(std::string objectName, GameObject* parent) {
    if (parent && &parent->scene() != this) {
        return parent->scene().createObject(std::move(objectName), parent);
    }
    auto made = std::make_unique<GameObject>(*this, std::move(objectName), owningEngine.nextObjectId());
    made->token = LifeToken::of(made.get());
    adopt(std::move(made));
    GameObject& object = *objects.back();
    structureChanged();
    if (parent) {
        object.transform.setParent(&parent->transform, false);
    }
    if (constructionDepth > 0) {
        constructed.push_back(object.handle());
    } else {
        awaken(object);
    }
    return object;
}

GameObject* Scene::instantiate(std::string_view templatePath, GameObject* parent) {
    if (parent && &parent->scene() != this) {
        return parent->scene().instantiate(templatePath, parent);
    }
    if (!owningEngine.resources().checkPath(templatePath)) {
        return nullptr;
    }
    const Templates::Factory* factory = owningEngine.templates().find(templatePath);
    if (!factory) {
        owningEngine.log().write("Template not found: " + std::string(templatePath));
        return nullptr;
    }
    beginConstruction();
    GameObject& root = createObject(lastPathPart(templatePath), parent);
    (*factory)(root);
    endConstruction();
    return root.isDestroyed() ? nullptr : &root;
}

void Scene::endConstruction() {
    if (--constructionDepth > 0) {
        return;
    }
    std::vector<Weak<GameObject>> ready = std::move(constructed);
    constructed.clear();
    for (const Weak<GameObject>& handle : ready) {
        if (GameObject* object = handle.get()) {
            awaken(*object);
        }
    }
    ready.clear();
    if (ready.capacity() > constructed.capacity()) {
        constructed.swap(ready);
    }
}

// Brings an object to life once it is first active in the hierarchy: awake, then onEnable,
// component by component. Inactive objects wait for their activation.
void Scene::awaken(GameObject& object) {
    if (constructionDepth > 0 || object.destroyed || object.awoken || !object.activeInHierarchy()) {
        return;
    }
    object.awoken = true;
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (!component.destroyed && !component.awoken) {
            object.awakenComponent(component);
        }
    }
}

void Scene::queueStart(Component& component) {
    if (!component.started) {
        pendingStarts.push_back(Component::weakOf(component));
    }
}

void Scene::setActiveInTree(GameObject& object, bool nowActive) {
    if (object.destroyed) {
        return;
    }
    if (nowActive && !object.awoken) {
        awaken(object);
    } else if (object.awoken) {
        for (size_t i = 0; i < object.components.size(); ++i) {
            Component& component = *object.components[i];
            if (component.destroyed || !component.isEnabled || !component.awoken) {
                continue;
            }
            if (nowActive) {
                component.onEnable();
                queueStart(component);
            } else {
                component.onDisable();
            }
        }
    }
    // The hooks below may make or move children, so the walk is over the children as they stood;
    // walks inside it stack their own above this one.
    const size_t first = walking.size();
    for (const Transform* child : object.transform.children()) {
        walking.push_back({&child->gameObject()});
    }
    const size_t end = walking.size();
    for (size_t i = first; i < end; ++i) {
        GameObject& child = *walking[i].object;
        if (child.isActiveSelf) {
            setActiveInTree(child, nowActive);
        }
    }
    walking.resize(first);
}

void Scene::destroy(GameObject& object, double delaySeconds) {
    if (&object.scene() != this) {
        object.scene().destroy(object, delaySeconds);
        return;
    }
    if (delaySeconds > 0.0) {
        const double due = owningEngine.time() + delaySeconds;
        delayedDestroys.push_back({object.handle(), due});
        nextDue = std::min(nextDue, due);
        return;
    }
    destroyTree(object);
}

void Scene::destroy(Component& component) {
    if (component.destroyed) {
        return;
    }
    destroyComponentNow(component);
    component.owner->scene().hasDestroyed = true;
}

// Handles report the whole tree gone before any hook runs; the memory itself stays until the end
// of the frame, so code still running on these objects finishes safely.
void Scene::destroyTree(GameObject& object) {
    if (object.destroyed) {
        return;
    }
    // The hooks may destroy other trees meanwhile: those stack their walks above this one.
    const size_t first = walking.size();
    collectTree(object, walking);
    const size_t end = walking.size();
    for (size_t i = first; i < end; ++i) {
        walking[i].wasLive = walking[i].object->awoken && walking[i].object->activeInHierarchy();
    }
    for (size_t i = first; i < end; ++i) {
        GameObject* member = walking[i].object;
        member->destroyed = true;
        member->token->end();
        member->scene().noteForCollection(*member);
    }
    for (size_t i = first; i < end; ++i) {
        GameObject& member = *walking[i].object;
        for (size_t c = 0; c < member.components.size(); ++c) {
            Component& component = *member.components[c];
            if (component.destroyed) {
                continue;
            }
            if (component.isEnabled && component.awoken && walking[i].wasLive) {
                component.onDisable();
            }
            destroyComponentNow(component);
        }
    }
    walking.resize(first);
    object.transform.detachFromParent();
    object.scene().hasDestroyed = true;
    structureChanged();
}

void Scene::destroyComponentNow(Component& component) {
    const bool live = component.isActiveAndEnabled();
    component.token->end();
    if (component.hasStartedRoutines) {
        owningEngine.scheduler().stopAll(&component);
    }
    if (live && !component.owner->destroyed) {
        component.onDisable();
    }
    if (component.awoken) {
        component.onDestroy();
    }
    component.destroyed = true;
    component.owner->lostComponents = true;
    // A destroyed object was noted as it went, with all its components.
    if (!component.owner->destroyed) {
        component.owner->scene().noteForCollection(*component.owner);
    }
    structureChanged();
}

GameObject* Scene::find(std::string_view objectName, bool includeInactive) const {
    for (const auto& object : objects) {
        if (!object->destroyed && object->name == objectName &&
            (includeInactive || object->activeInHierarchy())) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& object : objects) {
        if (!object->destroyed && object->tag == tag && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects) {
        if (!object->destroyed && object->tag == tag && object->activeInHierarchy()) {
            found.push_back(object.get());
        }
    }
    return found;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects) {
        if (!object->destroyed && !object->parent()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

void Scene::runStarts() {
    std::vector<Weak<Component>> due = std::move(pendingStarts);
    pendingStarts.clear();
    for (const Weak<Component>& handle : due) {
        Component* component = handle.get();
        if (component && !component->started && component->isActiveAndEnabled()) {
            component->started = true;
            component->start();
        }
    }
    // The list keeps its room for the next frame; starts queued by these starts move into it in order.
    due.clear();
    if (due.capacity() > pendingStarts.capacity()) {
        std::move(pendingStarts.begin(), pendingStarts.end(), std::back_inserter(due));
        pendingStarts.swap(due);
    }
}

void Scene::structureChanged() {
    owningEngine.noteSceneChange();
}

uint64_t Scene::sceneVersion() const {
    return owningEngine.sceneVersion();
}

Scene::KeptFind& Scene::keptFind(size_t slot) const {
    if (slot >= keptFinds.size()) {
        keptFinds.resize(slot + 1);
    }
    return keptFinds[slot];
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->owningScene = this;
    object->sceneOrder = ++lastOrder;
    objects.push_back(std::move(object));
}

void Scene::listUpdating(GameObject& object) {
    if (object.listedUpdating) {
        return;
    }
    object.listedUpdating = true;
    auto later =
        std::upper_bound(updating.begin(), updating.end(), object.sceneOrder,
                         [](uint64_t order, const GameObject* other) { return order < other->sceneOrder; });
    updating.insert(later, &object);
}

void Scene::restLater(GameObject& object) {
    resting.push_back(object.handle());
}

void Scene::letRest() {
    for (const Weak<GameObject>& handle : resting) {
        GameObject* object = handle.get();
        if (!object) {
            continue;
        }
        std::erase_if(object->updaters, [](const Component* c) { return c->resting; });
        if (object->updaters.empty() && object->listedUpdating) {
            std::erase(object->scene().updating, object);
            object->listedUpdating = false;
        }
    }
    resting.clear();
}

// Objects made during the updates get their first update next frame. Only the components that
// update are walked, in the order of the objects and of their components: a frame does nothing
// for the others.
void Scene::runUpdates() {
    if (!resting.empty()) {
        letRest();
    }
    updatingNow.assign(updating.begin(), updating.end());
    for (GameObject* object : updatingNow) {
        if (object->destroyed || !object->awoken || &object->scene() != this ||
            !object->activeInHierarchy()) {
            continue;
        }
        // Components added meanwhile are not started, so they wait for the next frame too.
        for (size_t i = 0; i < object->updaters.size(); ++i) {
            Component& component = *object->updaters[i];
            if (component.started && component.isEnabled && !component.destroyed) {
                component.update();
            }
            if (object->destroyed || !object->activeInHierarchy()) {
                break;
            }
        }
    }
}

// Until the first of them is due, the list is left as it is; handles of objects gone meanwhile
// wait in it till then.
void Scene::runDelayedDestroys(double now) {
    if (now + Clock::tolerance < nextDue) {
        return;
    }
    nextDue = std::numeric_limits<double>::infinity();
    std::vector<Weak<GameObject>> due;
    auto isDue = [&](const DelayedDestroy& entry) {
        if (!entry.object) {
            return true;
        }
        if (now + Clock::tolerance >= entry.due) {
            due.push_back(entry.object);
            return true;
        }
        nextDue = std::min(nextDue, entry.due);
        return false;
    };
    delayedDestroys.erase(std::remove_if(delayedDestroys.begin(), delayedDestroys.end(), isDue),
                          delayedDestroys.end());
    for (const Weak<GameObject>& handle : due) {
        if (GameObject* object = handle.get()) {
            object->scene().destroyTree(*object);
        }
    }
}

void Scene::noteForCollection(GameObject& object) {
    toCollect.push_back(object.sceneOrder);
}

// Only the objects noted since the last collection are looked at, in the order of `objects`
// (which is that of sceneOrder); those that have left for another scene meanwhile are no longer
// found here. When many are noted, as when a whole scene goes, one walk through the objects costs
// less than sorting the notes and looking each one up, and lets go of the same objects in the same
// order.
void Scene::collectDestroyed() {
    if (!hasDestroyed) {
        return;
    }
    hasDestroyed = false;
    structureChanged();
    std::erase_if(updating, [](const GameObject* object) { return object->destroyed; });
    std::vector<std::unique_ptr<GameObject>> gone;
    const size_t firstGone = toCollect.size() * 8 >= objects.size() ? collectAll(gone) : collectNoted(gone);
    toCollect.clear();
    if (!gone.empty()) {
        objects.erase(
            std::remove(objects.begin() + static_cast<std::ptrdiff_t>(firstGone), objects.end(), nullptr),
            objects.end());
    }
}

size_t Scene::collectNoted(std::vector<std::unique_ptr<GameObject>>& gone) {
    std::sort(toCollect.begin(), toCollect.end());
    toCollect.erase(std::unique(toCollect.begin(), toCollect.end()), toCollect.end());
    // Places before `from` may already be emptied; the orders only grow.
    auto from = objects.begin();
    size_t firstGone = objects.size();
    for (const uint64_t order : toCollect) {
        auto found = std::lower_bound(from, objects.end(), order,
                                      [](const std::unique_ptr<GameObject>& object, uint64_t wanted) {
                                          return object->sceneOrder < wanted;
                                      });
        from = found;
        if (found == objects.end() || (*found)->sceneOrder != order) {
            continue;
        }
        ++from;
        firstGone = std::min(firstGone, collect(*found, static_cast<size_t>(found - objects.begin()), gone));
    }
    return firstGone;
}

// Every object destroyed or with a component gone has been noted, so the walk finds the same ones.
size_t Scene::collectAll(std::vector<std::unique_ptr<GameObject>>& gone) {
    size_t firstGone = objects.size();
    for (size_t place = 0; place < objects.size(); ++place) {
        firstGone = std::min(firstGone, collect(objects[place], place, gone));
    }
    return firstGone;
}

// Moves a destroyed object to `gone`, leaving its place empty, or lets go of the components an
// object has lost. The place it empties, or none.
size_t Scene::collect(std::unique_ptr<GameObject>& owned, size_t place,
                      std::vector<std::unique_ptr<GameObject>>& gone) {
    GameObject& object = *owned;
    if (object.destroyed) {
        gone.push_back(std::move(owned));
        return place;
    }
    if (object.lostComponents) {
        object.lostComponents = false;
        std::erase_if(object.updaters, [](const Component* c) { return c->destroyed; });
        std::erase_if(object.components, [](const std::unique_ptr<Component>& c) { return c->destroyed; });
    }
    return objects.size();
}

void Scene::destroyAll() {
    for (GameObject* root : rootObjects()) {
        destroyTree(*root);
    }
    delayedDestroys.clear();
    nextDue = std::numeric_limits<double>::infinity();
    pendingStarts.clear();
    collectDestroyed();
}

void Scene::moveRootTo(GameObject& root, Scene& target) {
    structureChanged();
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    for (GameObject* member : tree) {
        auto owned = std::find_if(objects.begin(), objects.end(),
                                  [&](const std::unique_ptr<GameObject>& o) { return o.get() == member; });
        target.adopt(std::move(*owned));
        objects.erase(owned);
        if (member->destroyed || member->lostComponents) {
            target.noteForCollection(*member);
        }
        if (member->listedUpdating) {
            std::erase(updating, member);
            member->listedUpdating = false;
            target.listUpdating(*member);
        }
        for (const auto& component : member->components) {
            if (!component->started && component->isActiveAndEnabled()) {
                target.queueStart(*component);
            }
        }
    }
}

} // namespace orchard
