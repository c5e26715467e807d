/*
 * Drives the engine's pointer and key input by hand and checks which components hear which hooks,
 * in what order. Each pointer test builds tiles in the active scene, calls move, press, release or
 * click, and compares the shared journal with an exact list, so a missing, extra or reordered hook
 * fails. Tests that loop over cases reuse one engine, so every round ends by moving the pointer
 * off the tiles and clearing the journal.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace orchard;

namespace {

using Journal = std::vector<std::string>;

// Writes every pointer hook it gets into a journal that outlives the objects, as "name:hook".
class PointerLog : public Component {
public:
    // note() dereferences this pointer, so it has to be set before the first hook arrives;
    // listen() does that right after adding the component.
    Journal* journal = nullptr;
    std::string label;

    void onPointerDown() override { note("down"); }
    void onPointerUp() override { note("up"); }
    void onPointerEnter() override { note("enter"); }
    void onPointerExit() override { note("exit"); }
    void onPointerClick() override { note("click"); }

private:
    void note(const char* hook) {
        // The object's name is read when the hook runs, and a non-empty label replaces it. Labels
        // tell apart several logs on one object, which would otherwise write identical lines.
        journal->push_back((label.empty() ? gameObject().name : label) + ":" + hook);
    }
};

// Runs a test's action when pressed, as a fruit that pops when touched.
class OnPointerDown : public Component {
public:
    // Must be set before the object is pressed, since calling an empty std::function throws. It
    // receives the component itself, so a captureless lambda can reach the scene and engine.
    std::function<void(Component& self)> action;
    void onPointerDown() override { action(*this); }
};

// Member order matters here. The journal is declared before the engine and so is destroyed after
// it, which keeps the raw pointers in the logs valid while the engine is torn down. The scene and
// input references are taken from the engine, so they must follow it.
struct PointerInputTest : ::testing::Test {
    Journal journal;
    Engine engine;
    Scene& scene = engine.activeScene();
    PointerInput& input = engine.input();

    PointerLog& listen(GameObject& object, std::string label = "") {
        PointerLog& log = object.addComponent<PointerLog>();
        log.journal = &journal;
        log.label = std::move(label);
        return log;
    }
    // A unit square; smaller z lies on top.
    GameObject& tile(const std::string& name, Vec3 at, bool passesPointerThrough = false) {
        GameObject& object = scene.createObject(name);
        object.transform.localPosition = at;
        object.addComponent<BoxCollider2D>().passesPointerThrough = passesPointerThrough;
        listen(object);
        return object;
    }
    // Names in the order objectsAt() returns them, topmost first. Comparing names rather than
    // pointers makes a failed expectation readable.
    std::vector<std::string> namesAt(Vec3 point) const {
        std::vector<std::string> names;
        for (GameObject* object : input.objectsAt(point)) {
            names.push_back(object->name);
        }
        return names;
    }
};

} // namespace

TEST_F(PointerInputTest, PressGoesDownThroughCollidersThatLetThePointerPass) {
    struct Case {
        const char* what;
        std::function<void(PointerInputTest& t)> build;
        // Names from the top down; the expected enter and down hooks are both derived from this
        // list.
        Journal reached;
    };
    const Case cases[] = {
        {"a fruit over its cell",
         [](PointerInputTest& t) {
             t.tile("cell", {0.f, 0.f, 0.f});
             t.tile("fruit", {0.f, 0.f, -1.f}, true);
         },
         {"fruit", "cell"}},
        {"an opaque fruit hides its cell",
         [](PointerInputTest& t) {
             t.tile("cell", {0.f, 0.f, 0.f});
             t.tile("fruit", {0.f, 0.f, -1.f});
         },
         {"fruit"}},
        {"a button over the board",
         [](PointerInputTest& t) {
             t.tile("cell", {0.f, 0.f, 0.f});
             t.tile("fruit", {0.f, 0.f, -1.f}, true);
             // The button's centre is off to the side, but its square spans x from -0.2 to 0.8 and
             // so still covers the press at 0.1. Being opaque, it keeps the press from both the
             // fruit and the cell.
             t.tile("button", {0.3f, 0.f, -5.f});
         },
         {"button"}},
        {"an opaque cell stops the press above the background",
         [](PointerInputTest& t) {
             t.tile("background", {0.f, 0.f, 1.f});
             t.tile("cell", {0.f, 0.f, 0.f});
             t.tile("fruit", {0.f, 0.f, -1.f}, true);
             t.tile("glow", {0.f, 0.f, -2.f}, true);
         },
         {"glow", "fruit", "cell"}},
        {"an object with two colliders is reached once",
         [](PointerInputTest& t) {
             t.tile("cell", {0.f, 0.f, 0.f});
             // Both colliders let the pointer pass, so the cell below is still reached, while the
             // fruit must be listed once and not once per collider.
             t.tile("fruit", {0.f, 0.f, -1.f}, true).addComponent<CircleCollider2D>().passesPointerThrough =
                 true;
         },
         {"fruit", "cell"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.build(*this);
        EXPECT_EQ(namesAt({0.1f, 0.f, 0.f}), c.reached);
        input.press({0.1f, 0.f, 0.f});
        Journal expected;
        // Two separate loops, because every reached object hears enter before the first one hears
        // down: "fruit:enter", "cell:enter", "fruit:down", "cell:down".
        for (const std::string& name : c.reached) {
            expected.push_back(name + ":enter");
        }
        for (const std::string& name : c.reached) {
            expected.push_back(name + ":down");
        }
        EXPECT_EQ(journal, expected);
        input.release({0.1f, 0.f, 0.f});
        // The next case reuses the same names and places, so the old tiles must go first. The far
        // move then leaves nothing under the pointer, and clearing last drops whatever the release
        // and this cleanup logged.
        scene.destroyAll();
        input.move({100.f, 0.f, 0.f});
        journal.clear();
    }
}

TEST_F(PointerInputTest, ClickNeedsTheReleaseOnThePressedObject) {
    struct Case {
        const char* what;
        // Points visited after the press at the origin. The last one is where the release happens,
        // so the path must hold at least one point.
        std::vector<Vec3> path;
        Journal afterPress;
    };
    // Tile a covers x from -0.5 to 0.5 and b from 0.5 to 1.5. In the last case the move to 1 gives
    // "a:exit" and "b:enter"; the release at 0 first updates the hover with "b:exit" and
    // "a:enter", then sends "a:up" and "a:click". The up hook goes to a wherever the release
    // lands.
    const Case cases[] = {
        {"released where pressed", {{0.2f, 0.1f, 0.f}}, {"a:up", "a:click"}},
        {"dragged onto the neighbour", {{1.f, 0.f, 0.f}}, {"a:exit", "b:enter", "a:up"}},
        {"released over nothing", {{5.f, 0.f, 0.f}}, {"a:exit", "a:up"}},
        {"dragged away and back",
         {{1.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
         {"a:exit", "b:enter", "b:exit", "a:enter", "a:up", "a:click"}},
    };
    tile("a", {0.f, 0.f, 0.f});
    tile("b", {1.f, 0.f, 0.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.press({0.f, 0.f, 0.f});
        EXPECT_TRUE(input.isPressed());
        EXPECT_EQ(journal, (Journal{"a:enter", "a:down"}));
        journal.clear();
        for (size_t i = 0; i + 1 < c.path.size(); ++i) {
            input.move(c.path[i]);
        }
        input.release(c.path.back());
        EXPECT_FALSE(input.isPressed());
        EXPECT_EQ(input.position(), c.path.back());
        EXPECT_EQ(journal, c.afterPress);
        // Leaves both tiles, so that the next round's press logs "a:enter" again.
        input.move({-5.f, 0.f, 0.f});
        journal.clear();
    }
}

TEST_F(PointerInputTest, HoverIsTrackedWithoutAPress) {
    tile("a", {0.f, 0.f, 0.f});
    tile("b", {1.f, 0.f, 0.f});
    input.move({0.f, 0.f, 0.f});
    // Still inside a, so this move adds nothing to the journal. The next one crosses into b, and
    // the exit from a comes before the enter of b.
    input.move({0.3f, 0.2f, 0.f});
    input.move({1.2f, 0.f, 0.f});
    input.move({3.f, 0.f, 0.f});
    EXPECT_EQ(journal, (Journal{"a:enter", "a:exit", "b:enter", "b:exit"}));
    EXPECT_FALSE(input.isPressed());
}

TEST_F(PointerInputTest, PressWhileHeldEndsTheEarlierPressWithoutAClick) {
    tile("a", {0.f, 0.f, 0.f});
    tile("b", {1.f, 0.f, 0.f});
    input.press({0.f, 0.f, 0.f});
    // The held press on a ends first, with an up and no click, before the hover moves on to b and
    // the new press begins there.
    input.press({1.f, 0.f, 0.f});
    input.release({1.f, 0.f, 0.f});
    EXPECT_EQ(journal,
              (Journal{"a:enter", "a:down", "a:up", "a:exit", "b:enter", "b:down", "b:up", "b:click"}));
}

TEST_F(PointerInputTest, DestroyedObjectsGetNoMoreHooks) {
    GameObject& a = tile("a", {0.f, 0.f, 0.f});
    input.press({0.f, 0.f, 0.f});
    scene.destroy(a);
    // Lets the engine run a step after the destroy; the reference a must not be used from here on.
    // The move and release that follow cross the spot where the tile was and must log neither
    // exit, up nor click.
    engine.step();
    input.move({0.1f, 0.f, 0.f});
    input.release({0.f, 0.f, 0.f});
    EXPECT_EQ(journal, (Journal{"a:enter", "a:down"}));
    EXPECT_FALSE(input.isPressed());
}

// The fruit passes the pointer to its cell; its press reaction runs before its log.
TEST_F(PointerInputTest, PressHooksMayDestroyWhatThePressReaches) {
    struct Case {
        const char* what;
        std::function<void(Component& self)> action;
        Journal heard;
    };
    // A fruit that destroys itself misses its own "down", because its log comes after the action,
    // yet the press still travels on to the cell. When the fruit destroys the cell instead, the
    // cell has heard enter but gets no down, and the fruit's click still completes.
    const Case cases[] = {
        {"fruit pops itself",
         [](Component& self) { self.scene().destroy(self.gameObject()); },
         {"fruit:enter", "cell:enter", "cell:down", "cell:up", "cell:click"}},
        {"fruit clears its cell",
         [](Component& self) { self.scene().destroy(*self.engine().find("cell")); },
         {"fruit:enter", "cell:enter", "fruit:down", "fruit:up", "fruit:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tile("cell", {0.f, 0.f, 0.f});
        GameObject& fruit = scene.createObject("fruit");
        fruit.transform.localPosition = {0.f, 0.f, -1.f};
        fruit.addComponent<CircleCollider2D>().passesPointerThrough = true;
        // Added before the log on purpose: components hear a hook in the order they were added, so
        // the action has already run when the log's turn comes.
        fruit.addComponent<OnPointerDown>().action = c.action;
        listen(fruit);
        input.press({0.f, 0.f, 0.f});
        engine.step();
        input.release({0.f, 0.f, 0.f});
        EXPECT_EQ(journal, c.heard);
        scene.destroyAll();
        input.move({100.f, 0.f, 0.f});
        journal.clear();
    }
}

TEST_F(PointerInputTest, ClickGoesStraightToEveryEnabledComponentInOrder) {
    GameObject& button = scene.createObject("button");
    // The button has no collider, so these hooks come from click() addressing the object directly
    // and not from a hit at the pointer. Each hook reaches both enabled logs before the next hook
    // starts, and no enter or exit is sent.
    listen(button, "first");
    listen(button, "muted").setEnabled(false);
    listen(button, "second");
    GameObject& hidden = scene.createObject("hidden");
    listen(hidden);
    hidden.setActive(false);
    // Parks the pointer at a recognisable position, so the last check can show that click() leaves
    // it alone.
    input.move({2.f, 3.f, 0.f});

    input.click(button);
    input.click(hidden);

    EXPECT_EQ(journal,
              (Journal{"first:down", "second:down", "first:up", "second:up", "first:click", "second:click"}));
    EXPECT_FALSE(input.isPressed());
    EXPECT_EQ(input.position(), (Vec3{2.f, 3.f, 0.f}));
}

TEST_F(PointerInputTest, KeysAreHeldUntilLetGo) {
    const int space = 32;
    const int enter = 13;
    input.setKeyHeld(space, true);
    // Repeats the hold without letting go, to show that holds are not counted: the single release
    // below ends both.
    input.setKeyHeld(space, true);
    EXPECT_TRUE(input.isKeyHeld(space));
    EXPECT_FALSE(input.isKeyHeld(enter));
    input.setKeyHeld(space, false);
    EXPECT_FALSE(input.isKeyHeld(space)) << "holding twice is still one hold";
}
