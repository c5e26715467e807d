/*
 * Drives 2D physics through a real Engine and Scene: falling bodies, shape overlap, point hits,
 * trigger calls and the order of collidersAt(). The trigger tests set up objects, run some frames
 * and compare the journal filled by the TriggerLog components, so it matters who was told, how
 * often and in which order. Tests that loop over cases share one scene and one journal, and
 * therefore empty both after each case.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace orchard;

namespace {

// Writes "self<-other" for every trigger it hears. A journal outlives the objects, so the
// tests can destroy them inside the hooks.
class TriggerLog : public Component {
public:
    // Must be set before the first trigger, since the hook uses it unchecked; listen() does that.
    std::vector<std::string>* journal = nullptr;
    void onTriggerEnter(Collider2D& other) override {
        journal->push_back(gameObject().name + "<-" + other.gameObject().name);
    }
};

// Runs a test's reaction to a trigger, as a fruit that pops when something hits it.
class TriggerReaction : public Component {
public:
    // Has to be filled before a trigger arrives: calling an empty std::function throws.
    std::function<void(Component& self, Collider2D& other)> react;
    void onTriggerEnter(Collider2D& other) override { react(*this, other); }
};

// The order of the members matters. scene is taken from engine, so engine must come first. journal
// stands before engine and so is destroyed after it, which keeps the pointers held by the logs
// good for as long as the components live.
struct PhysicsTest : ::testing::Test {
    std::vector<std::string> journal;
    Engine engine;
    Scene& scene = engine.activeScene();
    // The engine's fixed step as a float, for working out expected positions.
    const float dt = static_cast<float>(Clock::defaultStep);

    GameObject& place(const std::string& name, Vec3 at, Vec3 scale = {1.f, 1.f, 1.f}) {
        GameObject& object = scene.createObject(name);
        object.transform.localPosition = at;
        object.transform.localScale = scale;
        return object;
    }
    // Each call adds another log, so an object with two of them writes every contact twice.
    TriggerLog& listen(GameObject& object) {
        TriggerLog& log = object.addComponent<TriggerLog>();
        log.journal = &journal;
        return log;
    }
    // A body that only goes where the test puts it.
    GameObject& mover(const std::string& name, Vec3 at) {
        GameObject& object = place(name, at);
        object.addComponent<CircleCollider2D>();
        // With no gravity and no velocity, the body stays where it is while still counting as a
        // moving one.
        object.addComponent<Rigidbody2D>().gravityScale = 0.f;
        listen(object);
        return object;
    }
    // Has no body, so it can't start a contact by itself. The default box is 1 wide: at x = 0.5 it
    // spans 0 to 1 and overlaps a mover at the origin, whose circle reaches to 0.5.
    GameObject& wall(const std::string& name, Vec3 at) {
        GameObject& object = place(name, at);
        object.addComponent<BoxCollider2D>();
        listen(object);
        return object;
    }
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(PhysicsTest, BodiesFallWithSemiImplicitEulerAndKeepTheirVelocity) {
    GameObject& falling = place("falling", {0.f, 10.f, 0.f});
    Rigidbody2D& fallingBody = falling.addComponent<Rigidbody2D>();
    GameObject& floaty = place("floaty", {0.f, 10.f, 0.f});
    floaty.addComponent<Rigidbody2D>().gravityScale = 0.5f;
    GameObject& weightless = place("weightless", {0.f, 10.f, 0.f});
    weightless.addComponent<Rigidbody2D>().gravityScale = 0.f;
    GameObject& drifting = place("drifting", {0.f, 10.f, 0.f});
    Rigidbody2D& driftingBody = drifting.addComponent<Rigidbody2D>();
    driftingBody.gravityScale = 0.f;
    driftingBody.velocity = {3.f, -1.f, 0.f};
    GameObject& parked = place("parked", {0.f, 10.f, 0.f});
    // This body and the next keep full gravity, so either switch has to stop the fall by itself.
    parked.addComponent<Rigidbody2D>().simulated = false;
    GameObject& switchedOff = place("switchedOff", {0.f, 10.f, 0.f});
    switchedOff.addComponent<Rigidbody2D>().setEnabled(false);
    // Velocity is in world units even under a scaled, moved parent.
    GameObject& parent = place("parent", {5.f, 0.f, 0.f}, {2.f, 2.f, 1.f});
    GameObject& child = parent.createChild("child");
    Rigidbody2D& childBody = child.addComponent<Rigidbody2D>();
    childBody.gravityScale = 0.f;
    childBody.velocity = {1.f, 0.f, 0.f};

    const int frames = 60;
    engine.runFrames(frames);

    // Each step adds g·dt to the speed before moving, so the drop is g·dt²·(1 + 2 + … + N).
    const float drop = Physics2D::gravity * dt * dt * frames * (frames + 1) / 2.f;
    // Over 60 steps the sum is 1830. Moving before adding to the speed would give 1770, and the
    // smooth parabola 1800, so the result shows which method is used.
    EXPECT_NEAR(falling.transform.position().y, 10.f - drop, 1e-3f);
    EXPECT_NEAR(fallingBody.velocity.y, -Physics2D::gravity * dt * frames, 1e-3f);
    EXPECT_NEAR(floaty.transform.position().y, 10.f - drop / 2.f, 1e-3f);
    // Exact equality: a body with nothing to move it must not drift by even a rounding error.
    EXPECT_EQ(weightless.transform.position(), (Vec3{0.f, 10.f, 0.f}));
    EXPECT_NEAR(drifting.transform.position().x, 3.f, 1e-4f);
    EXPECT_NEAR(drifting.transform.position().y, 9.f, 1e-4f);
    EXPECT_EQ(parked.transform.position(), (Vec3{0.f, 10.f, 0.f}));
    EXPECT_EQ(switchedOff.transform.position(), (Vec3{0.f, 10.f, 0.f}));
    // The child starts at world x = 5 and moves 1 unit in these 60 steps. Had the velocity been
    // taken in the parent's doubled space, it would end at 7.
    EXPECT_NEAR(child.transform.position().x, 6.f, 1e-4f);
}

TEST_F(PhysicsTest, ShapesOverlapOnlyWhenTheyShareArea) {
    struct Case {
        const char* what;
        bool firstIsBox;
        Vec3 firstScale;
        bool secondIsBox;
        Vec3 secondAt;
        bool overlap;
    };
    const Vec3 unit{1.f, 1.f, 1.f};
    // The first shape sits at the origin, and sizes are 1 before scaling. The corner cases need
    // the true distance: at 0.8 the centre is 0.3 from the corner on both axes, 0.42 in all and
    // within the radius of 0.5. At 0.86 it is 0.51 away, although the bounds still overlap. A
    // scale of 3 gives a half width or radius of 1.5, so contact with a unit shape begins at 2.
    const Case cases[] = {
        {"circles closer than their radii", false, unit, false, {0.99f, 0.f, 0.f}, true},
        {"circles touching", false, unit, false, {1.f, 0.f, 0.f}, false},
        {"circles on a diagonal", false, unit, false, {0.7f, 0.7f, 0.f}, true},
        {"circle into a box side", true, unit, false, {0.99f, 0.f, 0.f}, true},
        {"circle touching a box side", true, unit, false, {1.f, 0.f, 0.f}, false},
        {"circle over a box corner", true, unit, false, {0.8f, 0.8f, 0.f}, true},
        {"circle off a box corner, inside its bounds", true, unit, false, {0.86f, 0.86f, 0.f}, false},
        {"boxes overlapping on both axes", true, unit, true, {0.99f, 0.99f, 0.f}, true},
        {"boxes touching", true, unit, true, {1.f, 0.f, 0.f}, false},
        {"boxes apart in y only", true, unit, true, {0.5f, 1.2f, 0.f}, false},
        {"box stretched by scale", true, {3.f, 1.f, 1.f}, true, {1.99f, 0.f, 0.f}, true},
        {"box stretched by scale, touching", true, {3.f, 1.f, 1.f}, true, {2.f, 0.f, 0.f}, false},
        {"box stretched by scale, apart in y", true, {3.f, 1.f, 1.f}, true, {0.f, 1.01f, 0.f}, false},
        {"mirrored box keeps its size", true, {-3.f, 1.f, 1.f}, true, {-1.99f, 0.f, 0.f}, true},
        {"circle takes the larger scale", false, {1.f, 3.f, 1.f}, false, {1.99f, 0.f, 0.f}, true},
        {"circle with the larger scale, touching", false, {1.f, 3.f, 1.f}, false, {2.f, 0.f, 0.f}, false},
        {"shrunk circle", false, {0.5f, 0.5f, 1.f}, false, {0.76f, 0.f, 0.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& first = place("first", {}, c.firstScale);
        GameObject& second = place("second", c.secondAt);
        // The two arms of ?: need a common type; casting one to the base lets the other convert to
        // it.
        Collider2D& a = c.firstIsBox ? static_cast<Collider2D&>(first.addComponent<BoxCollider2D>())
                                     : first.addComponent<CircleCollider2D>();
        Collider2D& b = c.secondIsBox ? static_cast<Collider2D&>(second.addComponent<BoxCollider2D>())
                                      : second.addComponent<CircleCollider2D>();
        // No step has run, so the answer has to come from the transforms as they stand now. Both
        // directions are asked because a box against a circle and a circle against a box must
        // agree.
        EXPECT_EQ(a.overlaps(b), c.overlap);
        EXPECT_EQ(b.overlaps(a), c.overlap);
        scene.destroyAll();
    }
}

TEST_F(PhysicsTest, PointsOnTheEdgeAreInsideAndOffsetsScaleWithTheObject) {
    GameObject& ring = place("ring", {2.f, 0.f, 0.f}, {2.f, 2.f, 1.f});
    CircleCollider2D& circle = ring.addComponent<CircleCollider2D>();
    // The scale of 2 doubles the offset as well as the radius: the centre is at x = 4 and the edge
    // at 5. The ring's own position, x = 2, therefore lies outside.
    circle.offset = {1.f, 0.f, 0.f};
    GameObject& tall = place("tall", {10.f, 0.f, 0.f}, {1.f, 2.f, 1.f});
    // The box hangs on a child, so place and scale come from the parent: 9 to 11 across and, with
    // the height doubled, -1 to 1 up.
    BoxCollider2D& box = tall.createChild("tile").addComponent<BoxCollider2D>();
    box.width = 2.f;

    struct Case {
        const Collider2D& collider;
        Vec3 point;
        bool inside;
    };
    // Points on the edge count as inside, unlike shapes that merely touch in overlaps().
    const Case cases[] = {
        {circle, {4.f, 0.f, 0.f}, true},    {circle, {5.f, 0.f, 0.f}, true},
        {circle, {5.01f, 0.f, 0.f}, false}, {circle, {2.f, 0.f, 0.f}, false},
        {box, {11.f, 1.f, 0.f}, true},      {box, {9.f, -1.f, 0.f}, true},
        {box, {10.f, 1.01f, 0.f}, false},   {box, {11.01f, 0.f, 0.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.collider.gameObject().name << " at " << c.point.x << "," << c.point.y);
        EXPECT_EQ(c.collider.containsPoint(c.point), c.inside);
    }
}

TEST_F(PhysicsTest, NewOverlapIsReportedOnceToEveryComponentOnEachSide) {
    GameObject& ball = mover("ball", {0.f, 0.f, 0.f});
    listen(ball);
    // The ball now has three logs, the last switched off, so one contact gives two lines from its
    // side.
    listen(ball).setEnabled(false);
    wall("wall", {0.5f, 0.f, 0.f});

    // Five frames of lasting overlap must still give a single report.
    engine.runFrames(5);
    EXPECT_EQ(journal, (Journal{"ball<-wall", "ball<-wall", "wall<-ball"}));

    journal.clear();
    ball.transform.localPosition = {5.f, 0.f, 0.f};
    // This step lets physics see the two apart. Without it the ball would be back before the
    // contact had ended, and nothing new would be reported.
    engine.step();
    ball.transform.localPosition = {0.f, 0.f, 0.f};
    engine.runFrames(3);
    EXPECT_EQ(journal, (Journal{"ball<-wall", "ball<-wall", "wall<-ball"})) << "coming back fires again";
}

TEST_F(PhysicsTest, TwoMovingObjectsHearTheirOverlapOnce) {
    mover("left", {0.f, 0.f, 0.f});
    mover("right", {0.5f, 0.f, 0.f});
    // Both sides have a body, so the pair could be found once from each; it must still be told
    // once. The side enabled first hears first.
    engine.runFrames(2);
    EXPECT_EQ(journal, (Journal{"left<-right", "right<-left"}));
}

TEST_F(PhysicsTest, ColliderSwitchedBackOnWhileOverlappingIsReportedAgain) {
    GameObject& ball = mover("ball", {0.f, 0.f, 0.f});
    wall("wall", {0.5f, 0.f, 0.f});
    engine.step();
    ball.getComponent<Collider2D>()->setEnabled(false);
    engine.step();
    // The step with the collider off must add nothing to the first report.
    EXPECT_EQ(journal, (Journal{"ball<-wall", "wall<-ball"}));
    journal.clear();
    ball.getComponent<Collider2D>()->setEnabled(true);
    engine.step();
    // Sorted so that the test asks who hears and leaves open which side comes first.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (Journal{"ball<-wall", "wall<-ball"}))
        << "the switched-on collider is new to the world";
}

TEST_F(PhysicsTest, NothingIsReportedWithoutALiveBodyAndTwoLiveColliders) {
    struct Case {
        const char* what;
        std::function<void(Scene& scene, GameObject& ball, GameObject& wall)> arrange;
    };
    // Each change is made before the first step, to a pair that would otherwise report, so what
    // stops the report is the one thing changed.
    const Case cases[] = {
        {"two static colliders", [](Scene& scene, GameObject& ball,
                                    GameObject&) { scene.destroy(*ball.getComponent<Rigidbody2D>()); }},
        {"body not simulated",
         [](Scene&, GameObject& ball, GameObject&) { ball.getComponent<Rigidbody2D>()->simulated = false; }},
        {"body disabled",
         [](Scene&, GameObject& ball, GameObject&) { ball.getComponent<Rigidbody2D>()->setEnabled(false); }},
        {"wall collider disabled",
         [](Scene&, GameObject&, GameObject& wall) { wall.getComponent<Collider2D>()->setEnabled(false); }},
        {"ball collider disabled",
         [](Scene&, GameObject& ball, GameObject&) { ball.getComponent<Collider2D>()->setEnabled(false); }},
        {"wall collider destroyed",
         [](Scene& scene, GameObject&, GameObject& wall) {
             scene.destroy(*wall.getComponent<Collider2D>());
         }},
        {"wall inactive", [](Scene&, GameObject&, GameObject& wall) { wall.setActive(false); }},
        {"ball inactive", [](Scene&, GameObject& ball, GameObject&) { ball.setActive(false); }},
        {"two colliders of one object",
         [](Scene&, GameObject& ball, GameObject& wall) {
             // The wall goes out of reach, which leaves the ball's own circle and box as the only
             // overlap.
             wall.transform.localPosition = {50.f, 0.f, 0.f};
             ball.addComponent<BoxCollider2D>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& ball = mover("ball", {0.f, 0.f, 0.f});
        GameObject& block = wall("wall", {0.5f, 0.f, 0.f});
        c.arrange(scene, ball, block);
        engine.runFrames(3);
        EXPECT_EQ(journal, Journal{});
        scene.destroyAll();
        journal.clear();
    }
}

// The ball is enabled first, so its side hears first; its reaction comes before its log.
TEST_F(PhysicsTest, HooksMayDestroyOrSwitchOffWhatTheyTouch) {
    struct Case {
        const char* what;
        std::function<void(Component& self, Collider2D& other)> react;
        Journal heard;
    };
    // After the first reaction, the journal shows who still gets the call. Once an object or a
    // collider of the pair is gone or switched off, the rest of the call is dropped for both
    // sides, even for the ball's own log. Removing a single listener silences that one alone. A
    // log added during the call stays silent for this contact, so the ball writes one line and not
    // two.
    const Case cases[] = {
        {"destroys the other object",
         [](Component& self, Collider2D& other) { self.scene().destroy(other.gameObject()); },
         {}},
        {"destroys its own object",
         [](Component& self, Collider2D&) { self.scene().destroy(self.gameObject()); },
         {}},
        {"switches off its own collider",
         [](Component& self, Collider2D&) {
             self.gameObject().getComponent<Collider2D>()->setEnabled(false);
         },
         {}},
        {"destroys the other collider",
         [](Component& self, Collider2D& other) { self.scene().destroy(other); },
         {}},
        {"destroys only itself",
         [](Component& self, Collider2D&) { self.scene().destroy(self); },
         {"ball<-wall", "wall<-ball"}},
        {"destroys the listener after it",
         [](Component& self, Collider2D&) {
             self.scene().destroy(*self.gameObject().getComponent<TriggerLog>());
         },
         {"wall<-ball"}},
        {"adds a listener, which hears only contacts that begin later",
         [this](Component& self, Collider2D&) { listen(self.gameObject()); },
         {"ball<-wall", "wall<-ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& ball = place("ball", {0.f, 0.f, 0.f});
        // Built by hand because mover() would add the log first, and then the log would write its
        // line before the reaction could take effect.
        ball.addComponent<CircleCollider2D>();
        ball.addComponent<Rigidbody2D>().gravityScale = 0.f;
        ball.addComponent<TriggerReaction>().react = c.react;
        listen(ball);
        wall("wall", {0.5f, 0.f, 0.f});
        // More frames than one, so that a report arriving late would show as well.
        engine.runFrames(3);
        EXPECT_EQ(journal, c.heard);
        scene.destroyAll();
        journal.clear();
    }
}

TEST_F(PhysicsTest, ColliderAddedByAHookIsReportedOnTheNextStep) {
    GameObject& ball = mover("ball", {0.f, 0.f, 0.f});
    ball.addComponent<TriggerReaction>().react = [this](Component&, Collider2D& other) {
        // The new wall triggers this hook too; without the name check, every contact would add yet
        // another one.
        if (other.gameObject().name == "wall") {
            // Spans -1 to 0 and so overlaps the ball from the moment it is made.
            wall("late", {-0.5f, 0.f, 0.f});
        }
    };
    wall("wall", {0.5f, 0.f, 0.f});
    engine.step();
    // The new collider must not be taken up by the step that is still running its hooks.
    EXPECT_EQ(journal, (Journal{"ball<-wall", "wall<-ball"}));
    engine.step();
    EXPECT_EQ(journal, (Journal{"ball<-wall", "wall<-ball", "ball<-late", "late<-ball"}));
}

// Physics only looks for the contacts some side hears; one that starts hearing later is told of
// an overlap it is already in on the next step, once.
TEST_F(PhysicsTest, OneSideThatHearsIsEnoughAndALateListenerHearsOnTheNextStep) {
    struct Case {
        const char* what;
        bool ballHears;
        bool wallHears;
        Journal heard;
    };
    const Case cases[] = {
        {"the moving side hears", true, false, {"ball<-wall"}},
        {"the still side hears", false, true, {"wall<-ball"}},
        {"neither hears until the wall does", false, false, {"wall<-ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& ball = place("ball", {0.f, 0.f, 0.f});
        ball.addComponent<CircleCollider2D>();
        ball.addComponent<Rigidbody2D>().gravityScale = 0.f;
        GameObject& block = place("wall", {0.5f, 0.f, 0.f});
        block.addComponent<BoxCollider2D>();
        if (c.ballHears) {
            listen(ball);
        }
        if (c.wallHears) {
            listen(block);
        }
        engine.runFrames(2);
        // This contact has been told to nobody so far, so the first listener to come still gets
        // it. That differs from the listener added inside a hook above, whose contact had already
        // been reported.
        if (!c.ballHears && !c.wallHears) {
            EXPECT_EQ(journal, Journal{});
            listen(block);
        }
        // Several frames, to show that the late report also comes just once.
        engine.runFrames(3);
        EXPECT_EQ(journal, c.heard);
        scene.destroyAll();
        journal.clear();
    }
}

// Physics keeps which colliders move from step to step while the same bodies move; a collider
// that comes meanwhile, or a body that starts to move, is looked at on the next step.
TEST_F(PhysicsTest, ABodyThatGetsAColliderOrStartsToMoveMeetsWhatItOverlaps) {
    struct Case {
        const char* what;
        bool movesFirst;
        bool collidesFirst;
        std::function<void(GameObject& ball)> change;
    };
    const Case cases[] = {
        {"a collider comes to a moving object", true, false,
         [](GameObject& ball) { ball.addComponent<CircleCollider2D>(); }},
        {"a still body starts to move", false, true,
         [](GameObject& ball) { ball.getComponent<Rigidbody2D>()->simulated = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& ball = place("ball", {0.f, 0.f, 0.f});
        Rigidbody2D& body = ball.addComponent<Rigidbody2D>();
        body.gravityScale = 0.f;
        // One case has a moving body with nothing to collide, the other a collider whose body
        // stands still. Neither may report until the missing half arrives.
        body.simulated = c.movesFirst;
        if (c.collidesFirst) {
            ball.addComponent<CircleCollider2D>();
        }
        // Keeps one moving collider in the world from the start, far out of reach, so the change
        // meets physics that already has something to track.
        mover("other", {5.f, 0.f, 0.f});
        wall("wall", {0.5f, 0.f, 0.f});
        engine.runFrames(3);
        EXPECT_EQ(journal, Journal{});
        c.change(ball);
        engine.step();
        // The ball has no log here, so the wall's line is the only one expected.
        EXPECT_EQ(journal, (Journal{"wall<-ball"}));
        scene.destroyAll();
        journal.clear();
    }
}

TEST_F(PhysicsTest, CollidersAtPutsNearerThenMoreRecentlyEnabledFirst) {
    // back and later share depth 0, so the time they were enabled decides between them.
    BoxCollider2D& back = place("back", {0.f, 0.f, 0.f}).addComponent<BoxCollider2D>();
    BoxCollider2D& front = place("front", {0.f, 0.f, -1.f}).addComponent<BoxCollider2D>();
    BoxCollider2D& later = place("later", {0.f, 0.f, 0.f}).addComponent<BoxCollider2D>();
    // Depth counts in the world: the child sits at local z 0 under a parent at z -2.
    GameObject& raised = place("raised", {0.f, 0.f, -2.f});
    CircleCollider2D& child = raised.createChild("child").addComponent<CircleCollider2D>();
    // Nearest of all by depth but not under the point, so it must not be in the list.
    place("elsewhere", {5.f, 0.f, -5.f}).addComponent<CircleCollider2D>();

    const Vec3 point{0.2f, 0.2f, 0.f};
    using Hits = std::vector<Collider2D*>;
    // A lower world z is nearer: child at -2, front at -1, then the two at 0, with later ahead as
    // the newer one.
    EXPECT_EQ(engine.physics().collidersAt(point), (Hits{&child, &front, &later, &back}));

    // Switching off and on again makes back the most recently enabled, which moves it ahead of
    // later.
    back.setEnabled(false);
    back.setEnabled(true);
    EXPECT_EQ(engine.physics().collidersAt(point), (Hits{&child, &front, &back, &later}));

    later.gameObject().setActive(false);
    front.setEnabled(false);
    // An inactive object and a disabled collider both drop out, and the rest keep their order.
    EXPECT_EQ(engine.physics().collidersAt(point), (Hits{&child, &back}));
    EXPECT_EQ(engine.physics().collidersAt({3.f, 0.f, 0.f}), Hits{});
}
