/*
 * Checks the life of objects and components in a scene: hooks, activation, look-ups, updates,
 * destruction, handles, scene loading and transforms. Small components write their hook calls into
 * a shared journal, and tests compare it whole, so a missing, extra or misplaced call fails. Two
 * moments recur: destroying runs the hooks and empties the handles at once, while the objects and
 * components are cleared out during a later step of the engine. Look-ups and active states may be
 * remembered between calls, so several tests ask, change something and ask again.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace orchard;

namespace {

// Global because the engine calls the hooks without any link to the fixture. It points at the
// fixture's lines from SetUp to TearDown, and a Lifecycle hook run outside that time would write
// through null.
std::vector<std::string>* journal = nullptr;

// Writes every lifecycle call it gets into the journal, labelled with its object's name.
class Lifecycle : public Component {
public:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* what) { journal->push_back(gameObject().name + ":" + what); }
};

// Looks for its sibling during awake, as components set up in one scene do.
class NeedsSibling : public Component {
public:
    // Stays false if awake never runs, so a true value shows both that it ran and that the sibling
    // was already there.
    bool sawSibling = false;
    void awake() override { sawSibling = gameObject().getComponent<Lifecycle>() != nullptr; }
};

// Updates a given number of times, then stops its updates; with none to give, from its start.
class Tiring : public Component {
public:
    // Can be set after the component is added, since it is first read in start, which waits for a
    // frame. Zero stops the updates before the first one.
    int updatesLeft = 0;
    void start() override {
        if (updatesLeft == 0) {
            stopUpdates();
        }
    }
    void update() override {
        journal->push_back(gameObject().name + ":tiring");
        // The count drops before the test, so a value of 2 gives exactly two updates, and the
        // second one stops them.
        if (--updatesLeft == 0) {
            stopUpdates();
        }
    }
};

// Destroys another object as it goes itself.
class TakesAlong : public Component {
public:
    // A weak handle, because the other object may be destroyed first; the hook then finds null and
    // does nothing.
    Weak<GameObject> other;
    void onDestroy() override {
        if (GameObject* going = other.get()) {
            going->scene().destroy(*going);
        }
    }
};

// Has no hooks of its own, so it serves as a component that takes part in look-ups without asking
// for updates.
class Base : public Component {};
class Derived : public Base {};
// Final, so nothing can derive from it and a search for it needs to match one exact class. Base
// covers the other way, through a derived class.
class Marker final : public Component {};

// A second base besides Component, so that its part lies away from the component's start.
struct Labelled {
    // The virtual destructor makes this a polymorphic type with its own part inside LabelledPart,
    // so a pointer to it differs from the pointer to the component.
    virtual ~Labelled() = default;
    std::string label = "labelled";
};
class LabelledPart : public Component, public Labelled {};

struct SceneTest : ::testing::Test {
    std::vector<std::string> lines;
    Engine engine;
    Scene& scene = engine.activeScene();
    void SetUp() override { journal = &lines; }
    // The engine's teardown still writes to the journal, so the scene goes first.
    void TearDown() override {
        engine.activeScene().destroyAll();
        engine.persistentScene().destroyAll();
        journal = nullptr;
    }
};

} // namespace

TEST_F(SceneTest, LifecycleRunsInOrderAcrossFrames) {
    GameObject& object = scene.createObject("a");
    object.addComponent<Lifecycle>();
    // Awake and enable run inside addComponent on an active object; start is held back to the
    // first frame.
    EXPECT_EQ(lines, (std::vector<std::string>{"a:awake", "a:enable"}));
    engine.step();
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));
    lines.clear();
    scene.destroy(object);
    EXPECT_EQ(lines, (std::vector<std::string>{"a:disable", "a:destroy"}));
    engine.step();
    // The frame after a destroy must not call further hooks, so the journal still holds just the
    // two lines.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SceneTest, TemplatesComeToLifeOnlyOnceWholeTreeIsBuilt) {
    engine.templates().add("Prefabs/Thing", [](GameObject& root) {
        // The component that looks for a sibling is added before that sibling. It can find it only
        // if awake is held back until the builder has returned.
        root.addComponent<NeedsSibling>();
        root.addComponent<Lifecycle>();
        root.createChild("child").addComponent<Lifecycle>();
    });
    GameObject* made = scene.instantiate("Prefabs/Thing");
    ASSERT_NE(made, nullptr);
    // The object takes the last segment of the template's path as its name.
    EXPECT_EQ(made->name, "Thing");
    EXPECT_TRUE(made->getComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Thing:awake", "Thing:enable", "child:awake", "child:enable"}));
    EXPECT_NE(scene.instantiate("Prefabs/Thing"), made) << "every instantiation is a fresh tree";
}

TEST_F(SceneTest, MissingOrUnsafeTemplatePathsLogAndReturnNull) {
    LogCapture capture;
    engine.log().setSink(capture.sink());
    EXPECT_EQ(scene.instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(scene.instantiate("../Prefabs/Thing"), nullptr);
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{
                  "Template not found: Prefabs/Nothing",
                  "Refused resource path \"../Prefabs/Thing\": it must stay inside the assets folder"}));
}

TEST_F(SceneTest, InactiveObjectsWaitForActivationToAwake) {
    GameObject& parent = scene.createObject("p");
    // Switched off before the child exists, so the child's component is added under an inactive
    // parent and even its awake has to wait.
    parent.setActive(false);
    GameObject& child = parent.createChild("c");
    child.addComponent<Lifecycle>();
    engine.step();
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    engine.step();
    // Switching off again gives only a disable: the component keeps its awake and start for good.
    parent.setActive(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update", "c:disable"}));
}

// The answer is kept between changes, so each one is asked for right before the next change.
TEST_F(SceneTest, ActiveInHierarchyFollowsEverySwitchAndNewParent) {
    GameObject& grand = scene.createObject("grand");
    GameObject& parent = grand.createChild("parent");
    GameObject& child = parent.createChild("child");
    GameObject& shelf = scene.createObject("shelf");
    shelf.setActive(false);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool childActive;
    };
    // The steps build on one another, each starting from the state the last one left, so they
    // cannot be reordered or run alone.
    const Step steps[] = {
        {"all switched on", [] {}, true},
        {"grandparent switched off", [&] { grand.setActive(false); }, false},
        {"grandparent switched on", [&] { grand.setActive(true); }, true},
        {"moved under a switched-off object", [&] { child.transform.setParent(&shelf.transform); }, false},
        {"that object switched on", [&] { shelf.setActive(true); }, true},
        {"itself switched off", [&] { child.setActive(false); }, false},
        {"itself switched on, back under the first parent",
         [&] {
             child.setActive(true);
             child.transform.setParent(&parent.transform);
         },
         true},
        {"the object it left switched off", [&] { shelf.setActive(false); }, true},
        {"its parent switched off", [&] { parent.setActive(false); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(child.activeInHierarchy(), step.childActive);
        // The second call may be served from the kept answer, which must agree with the one just
        // worked out.
        EXPECT_EQ(child.activeInHierarchy(), step.childActive) << "asked again";
    }
}

// A parent's scale is written straight into its field, so a point put under it must always see
// the scale it has now.
TEST_F(SceneTest, PlacingUnderAParentFollowsItsScaleAsItChanges) {
    GameObject& parent = scene.createObject("parent");
    parent.transform.localPosition = {1.f, 0.f, 0.f};
    GameObject& child = parent.createChild("child");
    struct Case {
        Vec3 parentScale;
        float localX;
    };
    // The child is placed at world x 4 under a parent at x 1, so its local x is 3 divided by the
    // scale: 1.5 for 2, 0.75 for 4 and -1.5 for -2. A scale of 0 has no inverse and gives 0. The
    // last case returns to the first scale, to catch a stale inverse.
    const Case cases[] = {
        {{2.f, 2.f, 1.f}, 1.5f},   {{4.f, 4.f, 1.f}, 0.75f}, {{0.f, 1.f, 1.f}, 0.f},
        {{-2.f, 2.f, 1.f}, -1.5f}, {{2.f, 2.f, 1.f}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parent scale " << c.parentScale.x);
        parent.transform.localScale = c.parentScale;
        child.transform.setPosition({4.f, 0.f, 0.f});
        EXPECT_EQ(child.transform.localPosition.x, c.localX);
    }
}

TEST_F(SceneTest, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
    auto& component = scene.createObject("a").addComponent<Lifecycle>();
    // Disabled before any frame has run, so start is still owed. It comes on the first frame after
    // enabling, ahead of that frame's update.
    component.setEnabled(false);
    engine.runFrames(2);
    component.setEnabled(true);
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"a:awake", "a:enable", "a:disable", "a:enable", "a:start",
                                               "a:update"}));
}

TEST_F(SceneTest, LookupsFollowComponentOrderAndBaseClasses) {
    GameObject& root = scene.createObject("root");
    root.tag = "board";
    auto& first = root.addComponent<Derived>();
    root.addComponent<Base>();
    GameObject& child = root.createChild("child");
    auto& inChild = child.addComponent<Derived>();
    child.createChild("grandchild");
    // Both components match Base; the Derived one was added first, so it is the one returned.
    EXPECT_EQ(root.getComponent<Base>(), &first);
    EXPECT_EQ(root.getComponents<Base>().size(), 2u);
    EXPECT_EQ(root.getComponentsInChildren<Derived>(), (std::vector<Derived*>{&first, &inChild}));
    // The search upwards begins at the object itself, so the child's own component is found before
    // the parent's.
    EXPECT_EQ(child.getComponentInParent<Base>(), &inChild);
    EXPECT_EQ(root.findChild("child/grandchild")->name, "grandchild");
    EXPECT_EQ(scene.find("grandchild"), root.findChild("child/grandchild"));
    EXPECT_EQ(scene.findWithTag("board"), &root);
    child.setActive(false);
    // Finding by name skips inactive objects unless the second argument asks for them;
    // getComponentsInChildren does the same below.
    EXPECT_EQ(scene.find("child"), nullptr);
    EXPECT_EQ(scene.find("child", true), &child);
    // Only the root's own component is left, as the inactive child is passed over.
    EXPECT_EQ(root.getComponentsInChildren<Derived>().size(), 1u);
    EXPECT_EQ(root.getComponentsInChildren<Derived>(true).size(), 2u);
}

// A look-up by a class is answered once for each class of component and then remembered: the
// answers given later, for the same and for other components, must be what the first one was.
TEST_F(SceneTest, LookupsThroughAnotherBaseFindItsPartEveryTime) {
    GameObject& both = scene.createObject("both");
    both.addComponent<Derived>();
    auto& part = both.addComponent<LabelledPart>();
    GameObject& neither = scene.createObject("neither");
    auto& derived = neither.addComponent<Derived>();
    auto& later = scene.createObject("later").addComponent<LabelledPart>();
    // The first round may fill the memory of look-ups and the second reads it. Misses are asked
    // twice as well, since a remembered miss must stay a miss and not spread to another class.
    for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(ask);
        // The cast moves the pointer to the Labelled part, so the test fails if a look-up returns
        // the component's own address instead.
        ASSERT_EQ(both.getComponent<Labelled>(), static_cast<Labelled*>(&part));
        EXPECT_EQ(both.getComponent<Labelled>()->label, "labelled");
        EXPECT_EQ(both.getComponent<Base>(), both.getComponent<Derived>());
        EXPECT_EQ(neither.getComponent<Labelled>(), nullptr);
        EXPECT_EQ(neither.getComponent<Base>(), &derived);
        EXPECT_EQ(later.gameObject().getComponent<Labelled>(), static_cast<Labelled*>(&later));
        EXPECT_EQ(later.gameObject().getComponent<Base>(), nullptr);
    }
}

// findComponent keeps its answer between frames; every change that can alter the answer must be
// seen, for a final class (found by the class it was made as) and through a base class alike.
TEST_F(SceneTest, FoundComponentsFollowEveryChangeOfTheScene) {
    // Made before the others, so once it has matching components it must win over the holder,
    // which has had them for longer.
    GameObject& early = scene.createObject("early");
    GameObject& parent = scene.createObject("parent");
    GameObject& shelf = scene.createObject("shelf");
    shelf.setActive(false);
    GameObject& holder = parent.createChild("holder");
    holder.addComponent<Marker>();
    holder.addComponent<Derived>();
    struct Step {
        const char* what;
        std::function<void()> change;
        GameObject* expected;
    };
    const std::vector<Step> steps = {
        {"at first", [] {}, &holder},
        {"its parent switched off", [&] { parent.setActive(false); }, nullptr},
        {"its parent switched on", [&] { parent.setActive(true); }, &holder},
        {"moved under an inactive object", [&] { holder.transform.setParent(&shelf.transform); }, nullptr},
        {"moved back", [&] { holder.transform.setParent(&parent.transform); }, &holder},
        {"one added to an earlier object",
         [&] {
             early.addComponent<Marker>();
             early.addComponent<Derived>();
         },
         &early},
        {"the earlier ones destroyed",
         [&] {
             scene.destroy(*early.getComponent<Marker>());
             scene.destroy(*early.getComponent<Derived>());
         },
         &holder},
        {"a frame later", [&] { engine.step(); }, &holder},
        {"its object destroyed", [&] { scene.destroy(holder); }, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Both searches run after each change, so each step starts with an answer already kept
        // from the step before.
        Marker* marker = scene.findComponent<Marker>();
        Base* base = scene.findComponent<Base>();
        EXPECT_EQ(marker ? &marker->gameObject() : nullptr, step.expected);
        EXPECT_EQ(base ? &base->gameObject() : nullptr, step.expected);
    }
}

// Objects that start updating late still update in the order the objects were made.
TEST_F(SceneTest, UpdatesKeepTheOrderOfObjectsWhenComponentsComeLater) {
    GameObject& a = scene.createObject("a");
    GameObject& b = scene.createObject("b");
    GameObject& c = scene.createObject("c");
    a.addComponent<Lifecycle>();
    // Gives the object a component without updates, so it sits between the others but has no
    // update of its own until later.
    b.addComponent<Base>();
    c.addComponent<Lifecycle>();
    engine.step();
    b.addComponent<Lifecycle>();
    // This frame gives the new component its start. The journal is then cleared, so that only a
    // settled frame is compared.
    engine.step();
    lines.clear();
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"a:update", "b:update", "c:update"}));
}

TEST_F(SceneTest, StoppedUpdatesEndFromTheNextFrameAndLeaveTheOthersInOrder) {
    GameObject& a = scene.createObject("a");
    GameObject& b = scene.createObject("b");
    GameObject& c = scene.createObject("c");
    // Its count is left at 0, so it stops in start and never writes; the start lines expected
    // below come from the Lifecycle components alone.
    a.addComponent<Tiring>();
    b.addComponent<Tiring>().updatesLeft = 2;
    b.addComponent<Lifecycle>();
    c.addComponent<Lifecycle>();
    lines.clear();
    engine.runFrames(3);
    // Frame one holds both starts and the first updates, frame two the last tiring line, and frame
    // three only the two Lifecycle updates. The update that stops itself still counts, and its
    // neighbours keep their places.
    EXPECT_EQ(lines, (std::vector<std::string>{"b:start", "c:start", "b:tiring", "b:update", "c:update",
                                               "b:tiring", "b:update", "c:update", "b:update", "c:update"}));
    a.addComponent<Lifecycle>();
    lines.clear();
    engine.step();
    EXPECT_EQ(lines, (std::vector<std::string>{"a:start", "a:update", "b:update", "c:update"}))
        << "an object whose updates all stopped is walked again in its place";
}

TEST_F(SceneTest, HandlesTellWhenObjectsAreGone) {
    GameObject& parent = scene.createObject("p");
    GameObject& child = parent.createChild("c");
    auto& component = child.addComponent<Lifecycle>();
    Weak<GameObject> parentHandle = parent.handle();
    Weak<GameObject> childHandle = child.handle();
    Weak<Lifecycle> componentHandle = Component::weakOf(component);
    scene.destroy(parent);
    // Read before any frame has run: handles to the destroyed object, its child and the child's
    // component are empty at once, not just when the memory goes.
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    engine.step();
    EXPECT_EQ(scene.find("c", true), nullptr);
}

// Handles are copied, moved and kept long after the memory of their objects is let go.
TEST_F(SceneTest, HandlesKeptPastTheirObjectsStillTell) {
    GameObject& kept = scene.createObject("kept");
    GameObject& going = scene.createObject("going");
    Weak<GameObject> first = going.handle();
    Weak<GameObject> copy = first;
    // The moved-to handle has to follow the object as the first one does, so it is checked after
    // the destroy as well.
    Weak<GameObject> moved = std::move(copy);
    Weak<GameObject> reassigned = kept.handle();
    Weak<Lifecycle> component = Component::weakOf(going.addComponent<Lifecycle>());
    scene.destroy(going);
    engine.step();
    // Until now this handle pointed at a living object; taking over a dead one must make it empty.
    // Further down it is set back to the living object and must work again.
    reassigned = moved;
    EXPECT_FALSE(first);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(reassigned);
    EXPECT_FALSE(component);
    reassigned = kept.handle();
    EXPECT_EQ(reassigned.get(), &kept);
    EXPECT_EQ(scene.rootObjects(), std::vector<GameObject*>{&kept});
}

// A destroy hook that destroys another tree runs that tree's hooks at once, and the rest of its
// own tree still goes after it.
TEST_F(SceneTest, TreesDestroyedByDestroyHooksGoInTheMiddle) {
    GameObject& a = scene.createObject("a");
    a.addComponent<Lifecycle>();
    GameObject& a1 = a.createChild("a1");
    a1.addComponent<Lifecycle>();
    GameObject& a2 = a.createChild("a2");
    a2.addComponent<Lifecycle>();
    GameObject& b = scene.createObject("b");
    b.addComponent<Lifecycle>();
    b.createChild("b1").addComponent<Lifecycle>();
    // Added after the Lifecycle on the same object, so a1's own lines are written before the hook
    // reaches b.
    a1.addComponent<TakesAlong>().other = b.handle();
    lines.clear();
    scene.destroy(a);
    EXPECT_EQ(lines, (std::vector<std::string>{"a:disable", "a:destroy", "a1:disable", "a1:destroy",
                                               "b:disable", "b:destroy", "b1:disable", "b1:destroy",
                                               "a2:disable", "a2:destroy"}));
    engine.step();
    EXPECT_TRUE(scene.rootObjects().empty());
}

// Whether a frame destroys a few objects of a large scene or nearly all of them, the same ones go,
// those left keep their order, and components destroyed on them are let go.
TEST_F(SceneTest, CollectionLeavesTheSameObjectsWhateverHowManyGo) {
    struct Case {
        const char* what;
        bool destroyMost;
    };
    for (const Case& c : {Case{"a few go", false}, Case{"most go", true}}) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        for (int i = 0; i < 200; ++i) {
            made.push_back(&scene.createObject("o" + std::to_string(i)));
            made.back()->addComponent<Marker>();
            made.back()->addComponent<Base>();
        }
        std::vector<GameObject*> left;
        std::vector<GameObject*> lostOne;
        for (size_t i = 0; i < made.size(); ++i) {
            // Of every 25 objects, those with remainder 3 and 4 stay when most go, which leaves 16
            // of 200. Otherwise only remainder 3 goes, which is 8 of 200. Remainder 4 stays in
            // both cases and loses its Marker.
            const bool goes = c.destroyMost ? i % 25 > 4 || i % 25 < 3 : i % 25 == 3;
            if (goes) {
                scene.destroy(*made[i]);
                continue;
            }
            left.push_back(made[i]);
            if (i % 25 == 4) {
                scene.destroy(*made[i]->getComponent<Marker>());
                lostOne.push_back(made[i]);
            }
        }
        // Destroyed objects and components are cleared out here; the counts below would be wrong
        // before it.
        engine.step();
        ASSERT_EQ(scene.rootObjects(), left);
        for (GameObject* object : left) {
            const bool lost = std::find(lostOne.begin(), lostOne.end(), object) != lostOne.end();
            EXPECT_EQ(object->componentCount(), lost ? 1u : 2u) << object->name;
            EXPECT_NE(object->getComponent<Base>(), nullptr) << object->name;
        }
        // Clears the scene for the next case, whose list of roots must hold only the objects made
        // there.
        scene.destroyAll();
    }
}

TEST_F(SceneTest, DelayedDestroyHappensAtItsTime) {
    GameObject& object = scene.createObject("a");
    Weak<GameObject> handle = object.handle();
    scene.destroy(object, 0.5);
    // Half a second is 30 frames at 60 a second, so the object must still be there after 29.
    engine.runFrames(29);
    EXPECT_TRUE(handle);
    engine.step();
    EXPECT_FALSE(handle);
}

// Each waits for its own time, whether it was asked for before or after one due later.
TEST_F(SceneTest, DelayedDestroysEachHappenAtTheirTime) {
    struct Case {
        const char* what;
        double first;
        double second;
    };
    const Case cases[] = {{"the later first", 0.5, 0.25}, {"the sooner first", 0.25, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine runs on from one case to the next, so times are measured from the frame at
        // which the case began.
        const uint64_t start = engine.clock().frame();
        Weak<GameObject> first = scene.createObject("first").handle();
        Weak<GameObject> second = scene.createObject("second").handle();
        scene.destroy(*first.get(), c.first);
        scene.destroy(*second.get(), c.second);
        // Zero stands for not gone yet. It cannot be mistaken for a result, because the handles
        // are read only after a step.
        std::vector<uint64_t> goneOn(2, 0);
        while (first || second) {
            engine.step();
            for (size_t i = 0; i < 2; ++i) {
                if (!(i == 0 ? first : second) && goneOn[i] == 0) {
                    goneOn[i] = engine.clock().frame() - start;
                }
            }
        }
        // At 60 frames a second, 0.5 s is 30 frames and 0.25 s is 15, whichever was asked for
        // first.
        EXPECT_EQ(goneOn[0], static_cast<uint64_t>(std::llround(c.first * 60)));
        EXPECT_EQ(goneOn[1], static_cast<uint64_t>(std::llround(c.second * 60)));
    }
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
    GameObject& object = scene.createObject("a");
    auto& component = object.addComponent<Lifecycle>();
    scene.destroy(component);
    // The look-up no longer finds the component straight away, but the object's count is read only
    // after the step that clears it out.
    EXPECT_EQ(object.getComponent<Lifecycle>(), nullptr);
    engine.step();
    EXPECT_EQ(object.componentCount(), 0u);
    EXPECT_EQ(lines, (std::vector<std::string>{"a:awake", "a:enable", "a:disable", "a:destroy"}));
}

TEST_F(SceneTest, ScenesLoadByNameAndPositionAtTheEndOfTheFrame) {
    engine.registerScene("Menu", [](Scene& s) { s.createObject("menu").addComponent<Lifecycle>(); });
    engine.registerScene("Map", [](Scene& s) { s.createObject("map").addComponent<Lifecycle>(); });
    // Scenes are numbered in the order they were registered, so 0 is Menu and Map has build index
    // 1. This call switches at once, unlike loadScene.
    ASSERT_TRUE(engine.loadSceneNow(0));
    GameObject& kept = engine.activeScene().createObject("music");
    kept.addComponent<Lifecycle>();
    // Takes the object out of the scene that will be unloaded, so no disable or destroy of music
    // appears in the lines below.
    engine.keepAcrossLoads(kept);
    lines.clear();
    ASSERT_TRUE(engine.loadScene("Map"));
    EXPECT_EQ(engine.activeScene().name(), "Menu") << "nothing changes until the frame ends";
    engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Map");
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    // The old scene still gets its full frame of starts and updates. Only then is it torn down,
    // and the new one wakes last; its start waits for the next frame.
    EXPECT_EQ(lines, (std::vector<std::string>{"music:start", "menu:start", "music:update", "menu:update",
                                               "menu:disable", "menu:destroy", "map:awake", "map:enable"}));
    EXPECT_EQ(engine.find("music"), &kept);
    // An unknown name or position is reported by the return value.
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    EXPECT_FALSE(engine.loadScene(7));
}

TEST(TransformTest, WorldPlacementComposesThroughParents) {
    Engine engine;
    GameObject& parent = engine.activeScene().createObject("p");
    GameObject& child = parent.createChild("c");
    parent.transform.localPosition = {10.f, 0.f, 1.f};
    parent.transform.localRotation = 90.f;
    parent.transform.localScale = {2.f, 2.f, 1.f};
    child.transform.localPosition = {1.f, 0.f, 0.f};
    Vec3 world = child.transform.position();
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's position, which gives (10, 2) with z 1.
    EXPECT_NEAR(world.x, 10.f, 1e-5f);
    EXPECT_NEAR(world.y, 2.f, 1e-5f);
    EXPECT_NEAR(world.z, 1.f, 1e-5f);
    child.transform.setPosition({0.f, 0.f, 0.f});
    EXPECT_NEAR(child.transform.position().x, 0.f, 1e-5f);
    EXPECT_NEAR(child.transform.position().y, 0.f, 1e-5f);
    // Detaching keeps the world placement: the local position becomes the world one, and the
    // parent's scale of 2 passes into the child's own.
    child.transform.setParent(nullptr);
    EXPECT_NEAR(child.transform.localPosition.x, 0.f, 1e-5f);
    EXPECT_EQ(child.transform.lossyScale(), (Vec3{2.f, 2.f, 1.f}));
    EXPECT_EQ(parent.children().size(), 0u);
}
