/*
 * Drives tweens through a real Engine one fixed frame at a time and checks where objects stand and
 * which tweens still run after a known number of frames. A test makes objects in the active scene,
 * starts tweens through the engine's TweenManager, steps the engine, then reads transforms,
 * callback counts and the manager's active count. Ends are mostly compared exactly and midpoints
 * within a small tolerance. Frame counts rest on the default step of 1/60 s, so 0.5 s is 30
 * frames. The later tests cancel, destroy and create from inside callbacks, while the manager is
 * in the middle of an update.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace orchard {

// Lets failed comparisons show positions; static keeps it out of other test files' way.
static void PrintTo(const Vec3& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace {

// For values reached by interpolation or through a parent's transform, where float rounding shows.
// Ends that a tween must land on are compared with EXPECT_EQ instead, so widening this does not
// loosen them.
constexpr float near = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = near) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each test gets its own engine, so active counts and ids start afresh and no tween leaks from one
// test into the next.
class Tweens : public ::testing::Test {
protected:
    GameObject& make(const char* name) { return engine.activeScene().createObject(name); }

    // Must stay the first member: tweens and fruit are initialised from it, and members are
    // initialised in the order they are declared.
    Engine engine;
    TweenManager& tweens = engine.tweens();
    GameObject& fruit = make("Fruit");
};

// A 0.5 s tween is still short of its end after 29 frames of 1/60 s and exactly on it after 30.
TEST_F(Tweens, EachKindLandsExactlyOnItsEndWhenItsTimeIsUp) {
    // Pairs a way to start a tween with a way to read what it changes, so one loop can hold all
    // kinds to the same timing and the same exact end.
    struct Case {
        const char* name;
        std::function<TweenHandle(TweenManager&, GameObject&)> start;
        std::function<Vec3(const GameObject&)> read;
        Vec3 expected;
    };
    auto position = [](const GameObject& o) { return o.transform.position(); };
    auto local = [](const GameObject& o) { return o.transform.localPosition; };
    const std::vector<Case> cases = {
        {"move",
         [](TweenManager& t, GameObject& o) {
             return t.move(o, {3.3f, -4.7f, 0.1f}, 0.5f);
         },
         position,
         {3.3f, -4.7f, 0.1f}},
        {"moveLocal",
         [](TweenManager& t, GameObject& o) {
             return t.moveLocal(o, {0.3f, 0.7f, -2.f}, 0.5f);
         },
         local,
         {0.3f, 0.7f, -2.f}},
        {"scale",
         [](TweenManager& t, GameObject& o) {
             return t.scale(o, {1.7f, 0.2f, 1.1f}, 0.5f);
         },
         [](const GameObject& o) { return o.transform.localScale; },
         {1.7f, 0.2f, 1.1f}},
        {"rotate",
         [](TweenManager& t, GameObject& o) { return t.rotate(o, 123.4f, 0.5f); },
         [](const GameObject& o) {
             // The angle is packed into x so that rotation can share the Vec3 comparison with the
             // other kinds.
             return Vec3{o.transform.localRotation, 0.f, 0.f};
         },
         {123.4f, 0.f, 0.f}},
        {"movePath",
         [](TweenManager& t, GameObject& o) {
             return t.movePath(
                 o, {Vec3{1.f, 2.f, 0.f}, {4.f, 9.f, 0.f}, {7.f, -3.f, 0.f}, {10.1f, 0.3f, 0.f}}, 0.5f);
         },
         position,
         {10.1f, 0.3f, 0.f}},
    };
    for (const Case& c : cases) {
        GameObject& object = make(c.name);
        // Every kind starts away from its end, or the check after frame 29 that the value still
        // differs would fail. The path's first point is this same position.
        object.transform.localPosition = {1.f, 2.f, 0.f};
        object.transform.localRotation = 30.f;
        const TweenId id = c.start(tweens, object).id();
        // With the default easeOutQuad, 29 of 30 frames gives 1 - (1/30)^2, about 0.9989 of the
        // way. The move's x, going from 1 to 3.3, is then still about 0.0026 short, enough for the
        // inexact comparison below to see.
        engine.runFrames(29);
        EXPECT_TRUE(tweens.isActive(id)) << c.name;
        EXPECT_NE(c.read(object), c.expected) << c.name;
        engine.step();
        EXPECT_FALSE(tweens.isActive(id)) << c.name;
        // Exact on purpose: an end computed as start plus difference could miss by a rounding
        // error, and small errors would add up over chained tweens.
        EXPECT_EQ(c.read(object), c.expected) << c.name;
    }
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Few durations are exact in binary: 0.1f is a little more than six frames of 1/60 s.
TEST_F(Tweens, TweensEndOnTheFrameTheirTimesName) {
    // The expected frames are delay plus duration, with the duration doubled for each ping-pong
    // cycle, times 60. The case 0.3 s, delay 0.2 s, 2 cycles takes 0.2 + 4 * 0.3 = 1.4 s, or 84
    // frames; 0 cycles means a single run one way.
    struct Case {
        float seconds;
        float delay;
        int cycles;
        int frames;
    };
    for (const Case& c : {Case{0.1f, 0.f, 0, 6}, Case{0.2f, 0.f, 0, 12}, Case{1.f / 60.f, 0.f, 0, 1},
                          Case{0.35f, 0.1f, 0, 27}, Case{0.7f, 10.1f, 0, 648}, Case{0.1f, 0.f, 3, 36},
                          Case{0.3f, 0.2f, 2, 84}}) {
        // All cases reuse fruit, which works because each tween has ended before the next one
        // starts.
        const TweenHandle tween = tweens.rotate(fruit, 90.f, c.seconds).delay(c.delay).pingPong(c.cycles);
        engine.runFrames(c.frames - 1);
        EXPECT_TRUE(tweens.isActive(tween.id())) << c.seconds << " after " << c.delay;
        engine.step();
        EXPECT_FALSE(tweens.isActive(tween.id())) << c.seconds << " after " << c.delay;
    }
}

// The basket sits at x 10 with scale 2, so world (14, 6) is local ((14 - 10) / 2, 6 / 2) = (2, 3),
// and local (1, 1) is world (12, 2). Only the local move is compared exactly, as the world move
// has to be converted through the parent.
TEST_F(Tweens, MoveWorksInWorldSpaceAndMoveLocalInTheParents) {
    GameObject& basket = make("Basket");
    basket.transform.localPosition = {10.f, 0.f, 0.f};
    basket.transform.localScale = {2.f, 2.f, 1.f};
    GameObject& apple = make("Apple");
    GameObject& pear = make("Pear");
    apple.transform.setParent(&basket.transform, false);
    pear.transform.setParent(&basket.transform, false);
    tweens.move(apple, {14.f, 6.f, 0.f}, 0.5f);
    tweens.moveLocal(pear, {1.f, 1.f, 0.f}, 0.5f);
    engine.runFrames(30);
    expectNear(apple.transform.position(), {14.f, 6.f, 0.f});
    expectNear(apple.transform.localPosition, {2.f, 3.f, 0.f});
    EXPECT_EQ(pear.transform.localPosition, (Vec3{1.f, 1.f, 0.f}));
    expectNear(pear.transform.position(), {12.f, 2.f, 0.f});
}

// Halfway through a one-second move from 0 to 10, in 30 frames.
TEST_F(Tweens, EaseIsTheDefaultInForceWhenTheTweenWasMade) {
    EXPECT_EQ(tweens.defaultEase(), Ease::easeOutQuad);
    // One object per ease, so the four moves run side by side without writing to the same
    // position. Changing the default later must not touch tweens already made: a keeps easeOutQuad
    // although the default changes three times after it.
    GameObject& a = make("A");
    GameObject& b = make("B");
    GameObject& c = make("C");
    GameObject& d = make("D");
    tweens.moveLocal(a, {10.f, 0.f, 0.f}, 1.f);
    tweens.setDefaultEase(Ease::linear);
    tweens.moveLocal(b, {10.f, 0.f, 0.f}, 1.f);
    tweens.setDefaultEase(Ease::easeInQuad);
    tweens.moveLocal(c, {10.f, 0.f, 0.f}, 1.f);
    tweens.moveLocal(d, {10.f, 0.f, 0.f}, 1.f).ease(Ease::easeInCubic);
    tweens.setDefaultEase(Ease::easeOutCubic);
    EXPECT_EQ(tweens.defaultEase(), Ease::easeOutCubic);
    // At half time the eases give 1 - 0.5^2 = 0.75, then 0.5, 0.5^2 = 0.25 and 0.5^3 = 0.125, each
    // times 10. An ease set on the tween itself beats the default, hence 1.25 and not 2.5 for d.
    engine.runFrames(30);
    EXPECT_NEAR(a.transform.localPosition.x, 7.5f, near);
    EXPECT_NEAR(b.transform.localPosition.x, 5.f, near);
    EXPECT_NEAR(c.transform.localPosition.x, 2.5f, near);
    EXPECT_NEAR(d.transform.localPosition.x, 1.25f, near);
}

// The start is read when the delay runs out, not when the tween is made. The whole takes 30 frames
// of delay and 60 of movement, 90 in all.
TEST_F(Tweens, ADelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    const TweenId id = tweens.moveLocal(fruit, {10.f, 0.f, 0.f}, 1.f).ease(Ease::linear).delay(0.5f).id();
    engine.runFrames(15);
    EXPECT_EQ(fruit.transform.localPosition.x, 0.f);
    // Moved by hand halfway through the delay. The tween must leave this alone and then go from 4
    // to 10, so it is at 7 halfway; a start captured at creation would give 5.
    fruit.transform.localPosition.x = 4.f;
    engine.runFrames(15);
    EXPECT_NEAR(fruit.transform.localPosition.x, 4.f, near);
    engine.runFrames(30);
    EXPECT_NEAR(fruit.transform.localPosition.x, 7.f, near);
    engine.runFrames(29);
    EXPECT_TRUE(tweens.isActive(id));
    engine.step();
    EXPECT_FALSE(tweens.isActive(id));
    EXPECT_EQ(fruit.transform.localPosition.x, 10.f);
}

// Watches the offset from the start on all 30 frames of a punch along y, for position and for
// scale. Elasticity bounds the backward swing: at 0.5 the lowest point must lie between -0.5 and
// -0.3.
TEST_F(Tweens, PunchSwingsAboutTheStartAsFarBackAsItsElasticityAndSettlesOnIt) {
    struct Case {
        bool onScale;
        float elasticity;
    };
    for (const Case& c : {Case{false, 1.f}, Case{false, 0.5f}, Case{false, 0.f}, Case{true, 1.f}}) {
        GameObject& object = make("Punched");
        object.transform.localPosition = {2.f, 3.f, 0.f};
        const Vec3 punch{0.f, 1.f, 0.f};
        // Captures by reference, so each call reads the object's present value. The copy in start
        // below keeps the value from before the punch.
        auto read = [&] { return c.onScale ? object.transform.localScale : object.transform.localPosition; };
        const Vec3 start = read();
        (c.onScale ? tweens.punchScale(object, punch, 0.5f, 6, c.elasticity)
                   : tweens.punchPosition(object, punch, 0.5f, 6, c.elasticity))
            .ease(Ease::linear);
        float highest = 0.f;
        // Starts at 0 and can only fall. With elasticity 0 the two bounds below close on 0, so
        // that punch may not go behind its start at all.
        float lowest = 0.f;
        float latestSwing = 0.f;
        for (int frame = 1; frame <= 30; ++frame) {
            engine.step();
            const Vec3 offset = read() - start;
            ASSERT_EQ(offset.x, 0.f);
            ASSERT_EQ(offset.z, 0.f);
            highest = std::max(highest, offset.y);
            lowest = std::min(lowest, offset.y);
            // Frames 24 to 30, the last stretch, where the swing must have died down to under a
            // quarter of the punch.
            if (frame > 23) {
                latestSwing = std::max(latestSwing, std::fabs(offset.y));
            }
        }
        EXPECT_GT(highest, 0.8f) << c.elasticity;
        EXPECT_GE(lowest, -c.elasticity) << c.elasticity;
        EXPECT_LE(lowest, -0.6f * c.elasticity) << c.elasticity;
        EXPECT_LT(latestSwing, 0.25f) << c.elasticity;
        EXPECT_EQ(read(), start) << c.elasticity;
        EXPECT_FALSE(tweens.isTweening(object));
    }
}

// Runs one shake in an engine of its own and returns the object's position after each frame. As
// the engine is built from the seed and nothing else here asks for random numbers, the trail
// depends only on the seed and the frame step.
std::vector<Vec3> shakeTrail(uint64_t seed, double frameStep = Clock::defaultStep) {
    Engine engine(EngineConfig{frameStep, seed});
    GameObject& object = engine.activeScene().createObject("Shaken");
    object.transform.localPosition = {5.f, 5.f, 1.f};
    engine.tweens().shakePosition(object, {0.5f, 0.25f, 0.f}, 0.5f).ease(Ease::linear);
    std::vector<Vec3> trail;
    // The position is stored after the step that ends the tween too, so the last entry is where
    // the shake settled. The loop relies on the shake ending by itself.
    while (engine.tweens().isTweening(object)) {
        engine.step();
        trail.push_back(object.transform.localPosition);
    }
    return trail;
}

// Each axis is bounded by its own strength, and an axis of strength 0 must not move at all, hence
// the exact check on z.
TEST_F(Tweens, ShakeStaysWithinItsStrengthFadesAndSettlesOnTheStart) {
    const std::vector<Vec3> trail = shakeTrail(7);
    ASSERT_EQ(trail.size(), 30u);
    float earlyReach = 0.f;
    float lateReach = 0.f;
    // Entries 0 to 14 are the first half of the shake and 15 to 29 the second. Comparing the
    // largest x offset of each half shows the fading without depending on single random values.
    for (size_t frame = 0; frame < trail.size(); ++frame) {
        const Vec3 offset = trail[frame] - Vec3{5.f, 5.f, 1.f};
        ASSERT_LE(std::fabs(offset.x), 0.5f);
        ASSERT_LE(std::fabs(offset.y), 0.25f);
        ASSERT_EQ(offset.z, 0.f);
        (frame < 15 ? earlyReach : lateReach) =
            std::max(frame < 15 ? earlyReach : lateReach, std::fabs(offset.x));
    }
    EXPECT_GT(earlyReach, 0.15f);
    EXPECT_LT(lateReach, earlyReach);
    EXPECT_EQ(trail.back(), (Vec3{5.f, 5.f, 1.f}));
}

// One cycle of 0.5 s each way is 60 frames. Only frames after 30 count towards reachBack, so a
// shake that stood still on its return would fail even though it ends in the right place.
TEST_F(Tweens, APingPongShakeShakesOnTheWayBackToo) {
    fruit.transform.localPosition = {5.f, 5.f, 0.f};
    tweens.shakePosition(fruit, {1.f, 1.f, 0.f}, 0.5f).ease(Ease::linear).pingPong(1);
    float reachBack = 0.f;
    for (int frame = 1; frame <= 60; ++frame) {
        engine.step();
        if (frame > 30) {
            reachBack = std::max(reachBack, distance2d(fruit.transform.localPosition, {5.f, 5.f, 0.f}));
        }
    }
    EXPECT_GT(reachBack, 0.2f);
    EXPECT_EQ(fruit.transform.localPosition, (Vec3{5.f, 5.f, 0.f}));
    EXPECT_FALSE(tweens.isTweening(fruit));
}

// Each call builds a new engine, so equal trails come from the seed alone. The second check guards
// against a shake that ignores the seed.
TEST_F(Tweens, ShakeReplaysWithTheSameSeed) {
    EXPECT_EQ(shakeTrail(7), shakeTrail(7));
    EXPECT_NE(shakeTrail(7), shakeTrail(8));
}

// Another frame rate must not shift every later draw the game makes from the same seed.
TEST_F(Tweens, ShakeTakesTheSameNumberOfDrawsAtAnyFrameRate) {
    // The shake takes 30 frames at 1/60 s but only 4 at 1/7 s. One draw per frame would leave the
    // generators at different points, and the next number drawn shows that.
    auto nextDrawAfterShake = [](double frameStep) {
        Engine engine(EngineConfig{frameStep, 3});
        GameObject& object = engine.activeScene().createObject("Shaken");
        engine.tweens().shakePosition(object, {1.f, 1.f, 1.f}, 0.5f, 12);
        // Twice the length of the shake, so it has ended at both frame rates before the draw is
        // compared.
        engine.runFor(1.0);
        return engine.random().range(0, 1000000);
    };
    EXPECT_EQ(nextDrawAfterShake(1.0 / 60.0), nextDrawAfterShake(1.0 / 7.0));
}

// A shake that is only shown draws from the looks' source: the game's next draw is the one it
// would have been without the shake, and the shake still moves.
TEST_F(Tweens, ShakeDrawingFromTheLooksLeavesTheGamesDrawsAlone) {
    auto nextGameDraw = [](bool shaking) {
        Engine engine(EngineConfig{Clock::defaultStep, 3});
        GameObject& view = engine.activeScene().createObject("View");
        float reach = 0.f;
        if (shaking) {
            engine.tweens().shakePosition(view, {1.f, 1.f, 0.f}, 0.5f).drawFrom(engine.looksRandom());
        }
        // Ten frames more than the 30 the shake needs, so the view must be back at its start when
        // the loop ends.
        for (int frame = 0; frame < 40; ++frame) {
            engine.step();
            reach = std::max(reach, distance2d(view.transform.localPosition, {}));
        }
        EXPECT_EQ(view.transform.localPosition, Vec3{});
        // Makes sure the comparison means something: the shake really moved the view in one run,
        // and nothing moved it in the other.
        EXPECT_EQ(reach > 0.1f, shaking);
        return engine.random().range(0, 1000000);
    };
    EXPECT_EQ(nextGameDraw(true), nextGameDraw(false));
}

// The object starts far from the path, so it must jump to the first point once the delay is over
// rather than blend in from where it stood.
TEST_F(Tweens, PathStartsOnItsFirstPointAndFollowsTheCurveToItsLast) {
    fruit.transform.localPosition = {50.f, 50.f, 0.f};
    const std::array<Vec3, 4> points = {
        Vec3{0.f, 0.f, 0.f}, {0.f, 4.f, 0.f}, {8.f, 4.f, 0.f}, {8.f, 0.f, 0.f}};
    tweens.movePath(fruit, points, 1.f).ease(Ease::linear).delay(0.5f);
    engine.runFrames(30);
    expectNear(fruit.transform.position(), points[0]);
    // Halfway, a cubic Bezier curve weighs its four points 1, 3, 3, 1 over 8: x = (3 * 8 + 8) / 8
    // = 4 and y = (3 * 4 + 3 * 4) / 8 = 3. The two middle points pull the curve but are not passed
    // through.
    engine.runFrames(30);
    expectNear(fruit.transform.position(), {4.f, 3.f, 0.f});
    engine.runFrames(30);
    EXPECT_EQ(fruit.transform.position(), points[3]);
}

// There is one report per frame and none at creation, so the first is already a thirtieth of the
// way: 0.1 + 0.2 / 30.
TEST_F(Tweens, ValueReportsEveryUpdateThenTheExactEndThenCompletes) {
    std::vector<float> reported;
    int completions = 0;
    tweens.value(fruit, 0.1f, 0.3f, 0.5f, [&](float v) { reported.push_back(v); })
        .ease(Ease::linear)
        .onComplete([&] {
            // Checked inside the callback to fix the order: the report of the end value comes
            // before the completion.
            EXPECT_EQ(reported.size(), 30u);
            ++completions;
        });
    // Ten frames past the end, to show that neither reports nor the completion come again.
    engine.runFrames(40);
    ASSERT_EQ(reported.size(), 30u);
    EXPECT_NEAR(reported.front(), 0.1f + 0.2f / 30.f, 1e-6f);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(reported.back(), 0.3f);
    EXPECT_EQ(completions, 1);
}

// Two cycles of 0.5 s each way last 120 frames. The turns fall on frames 30, 60 and 90, and
// completion comes once, at the very end, not at each turn.
TEST_F(Tweens, FinitePingPongGoesThereAndBackThenEndsOnTheStart) {
    int completions = 0;
    const TweenId id = tweens.moveLocal(fruit, {10.f, 0.f, 0.f}, 0.5f)
                           .ease(Ease::linear)
                           .pingPong(2)
                           .onComplete([&] { ++completions; })
                           .id();
    for (float expected : {10.f, 0.f, 10.f}) {
        engine.runFrames(30);
        EXPECT_NEAR(fruit.transform.localPosition.x, expected, near);
    }
    engine.runFrames(29);
    EXPECT_TRUE(tweens.isActive(id));
    EXPECT_EQ(completions, 0);
    engine.step();
    EXPECT_FALSE(tweens.isActive(id));
    EXPECT_EQ(fruit.transform.localPosition.x, 0.f);
    EXPECT_EQ(completions, 1);

    // Starts at a value the tween can't report, so the final check can't pass without a call. The
    // way back must end on exactly 0.1f, the start value, as strictly as a one-way tween ends on
    // its end.
    float last = -1.f;
    tweens.value(fruit, 0.1f, 0.7f, 0.25f, [&](float v) { last = v; }).pingPong(1);
    engine.runFrames(30);
    EXPECT_EQ(last, 0.1f);
}

// A round trip takes 60 frames, so 600 frames are ten whole trips and the object is back at 0. The
// position must not drift over them.
TEST_F(Tweens, EndlessPingPongKeepsGoingUntilCancelled) {
    bool completed = false;
    const TweenId id = tweens.moveLocal(fruit, {10.f, 0.f, 0.f}, 0.5f)
                           .ease(Ease::linear)
                           .pingPong()
                           .onComplete([&] { completed = true; })
                           .id();
    engine.runFrames(600);
    EXPECT_TRUE(tweens.isActive(id));
    EXPECT_NEAR(fruit.transform.localPosition.x, 0.f, near);
    engine.runFrames(15);
    EXPECT_NEAR(fruit.transform.localPosition.x, 5.f, near);
    engine.runFrames(15);
    EXPECT_NEAR(fruit.transform.localPosition.x, 10.f, near);
    // Seven frames into the way back, x is about 10 - 10 * 7 / 30 = 7.7. Cancelling must leave it
    // there, neither snapping to an end nor calling onComplete.
    engine.runFrames(7);
    tweens.cancel(id);
    const float stoppedAt = fruit.transform.localPosition.x;
    engine.runFrames(60);
    EXPECT_FALSE(tweens.isActive(id));
    EXPECT_EQ(fruit.transform.localPosition.x, stoppedAt);
    EXPECT_FALSE(completed);
}

// Cancelling by object reaches tweens of different kinds, including one still waiting out its
// delay, and leaves another object's tweens running.
TEST_F(Tweens, CancellingAnObjectStopsAllItsTweensWhereTheyAre) {
    GameObject& pear = make("Pear");
    int completions = 0;
    int reports = 0;
    tweens.move(fruit, {10.f, 0.f, 0.f}, 1.f).onComplete([&] { ++completions; });
    tweens.value(fruit, 0.f, 1.f, 1.f, [&](float) { ++reports; }).onComplete([&] { ++completions; });
    tweens.rotate(fruit, 90.f, 1.f).delay(2.f).onComplete([&] { ++completions; });
    const TweenId pearMove = tweens.move(pear, {0.f, 10.f, 0.f}, 1.f).id();
    const TweenId pearScale = tweens.scale(pear, {2.f, 2.f, 2.f}, 1.f).id();
    // The delayed rotation counts as active before it has begun to move anything.
    EXPECT_EQ(tweens.activeCount(), 5u);
    engine.runFrames(10);
    tweens.cancel(fruit);
    EXPECT_FALSE(tweens.isTweening(fruit));
    EXPECT_TRUE(tweens.isTweening(pear));
    EXPECT_EQ(tweens.activeCount(), 2u);
    const Vec3 stoppedAt = fruit.transform.position();
    // Long enough to catch a delayed rotation that survived: 160 frames in all is 40 past its 2 s
    // delay, so the angle would no longer be 0. Pear's own tweens end in this time as well.
    engine.runFrames(150);
    EXPECT_EQ(fruit.transform.position(), stoppedAt);
    EXPECT_EQ(fruit.transform.localRotation, 0.f);
    EXPECT_EQ(reports, 10);
    EXPECT_EQ(completions, 0);

    const TweenId pearRotate = tweens.rotate(pear, 45.f, 1.f).id();
    // Both ids belong to tweens that have ended by now. Cancelling them, or ids that no tween here
    // has, must not disturb the rotation, which still reaches 45.
    tweens.cancel(pearScale);
    tweens.cancel(pearMove);
    EXPECT_FALSE(tweens.isActive(pearScale));
    EXPECT_TRUE(tweens.isActive(pearRotate));
    tweens.cancel(TweenId{0});
    tweens.cancel(TweenId{999});
    engine.runFrames(60);
    EXPECT_EQ(pear.transform.localRotation, 45.f);
}

// Ids keep growing, so a handle kept after its tween ended can't reach a later tween.
TEST_F(Tweens, IdsAreNeverReusedSoOldHandlesTouchNothing) {
    const TweenHandle finished = tweens.scale(fruit, {2.f, 2.f, 2.f}, 0.f);
    engine.step();
    EXPECT_FALSE(tweens.isActive(finished.id()));
    int completions = 0;
    const TweenHandle current = tweens.scale(fruit, {3.f, 3.f, 3.f}, 0.5f).ease(Ease::linear);
    EXPECT_GT(current.id(), finished.id());
    // If the old handle reached the current tween, the 5 s delay alone would keep the scale at 2
    // in the check 15 frames on, where 2.5 is expected. The callback must not be called either,
    // now or later.
    finished.ease(Ease::easeInQuint).delay(5.f).pingPong().onComplete([&] { ++completions; });
    TweenHandle{}.ease(Ease::linear).onComplete([&] { ++completions; });
    engine.runFrames(15);
    EXPECT_NEAR(fruit.transform.localScale.x, 2.5f, near);
    engine.runFrames(15);
    EXPECT_EQ(fruit.transform.localScale, (Vec3{3.f, 3.f, 3.f}));
    EXPECT_EQ(completions, 0);
}

// A duration of zero or less still waits for an update: nothing changes when the tween is made,
// and the end is reached on the next step.
TEST_F(Tweens, ZeroLengthTweensFinishOnTheirFirstUpdate) {
    int completions = 0;
    tweens.moveLocal(fruit, {1.f, 2.f, 3.f}, 0.f).onComplete([&] {
        ++completions;
        // Made during the first step, so it must wait for the second; completions is therefore 1
        // and then 2. Running new tweens within the same update could loop without end if
        // callbacks kept making zero-length ones.
        tweens.scale(fruit, {2.f, 2.f, 2.f}, -1.f).onComplete([&] { ++completions; });
    });
    // An endless ping-pong of no length must neither hang the update nor stay in the list. It ends
    // on its start, so the angle is 0 and not 30.
    tweens.rotate(fruit, 30.f, 0.f).pingPong();
    EXPECT_EQ(fruit.transform.localPosition, (Vec3{}));
    engine.step();
    EXPECT_EQ(fruit.transform.localPosition, (Vec3{1.f, 2.f, 3.f}));
    EXPECT_EQ(fruit.transform.localRotation, 0.f);
    EXPECT_EQ(completions, 1);
    engine.step();
    EXPECT_EQ(fruit.transform.localScale, (Vec3{2.f, 2.f, 2.f}));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Destroying an object drops its tweens at once, and those of its children with them, without
// completing any. The active count is already 0 before the next frame.
TEST_F(Tweens, ATweenWhoseObjectIsDestroyedIsDroppedSilently) {
    GameObject& stem = make("Stem");
    stem.transform.setParent(&fruit.transform, false);
    int calls = 0;
    auto fail = [&] { ++calls; };
    tweens.move(fruit, {5.f, 5.f, 0.f}, 1.f).onComplete(fail);
    tweens.punchScale(fruit, {1.f, 1.f, 0.f}, 1.f).onComplete(fail);
    tweens.shakePosition(fruit, {1.f, 1.f, 0.f}, 1.f).onComplete(fail);
    tweens.movePath(fruit, {Vec3{}, {1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {3.f, 0.f, 0.f}}, 1.f).onComplete(fail);
    // The callback reads the object itself, so a call after the destruction would reach through a
    // dangling reference. While the object lives it adds nothing, as the name isn't empty.
    tweens.value(fruit, 0.f, 1.f, 1.f, [&](float) { calls += fruit.name.empty() ? 1 : 0; }).onComplete(fail);
    tweens.rotate(stem, 90.f, 1.f).pingPong().onComplete(fail);
    tweens.scale(stem, {2.f, 2.f, 2.f}, 1.f).delay(2.f).onComplete(fail);
    engine.runFrames(10);
    engine.activeScene().destroy(fruit);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // Goes past frame 180, where the longest one, 2 s of delay and 1 s of scaling, would have
    // completed.
    engine.runFrames(200);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Covers destruction from a report halfway, from a completion, and from the report of the end
// value. In each case the manager is still busy with a tween of the object that goes away, and
// must not touch that object or call its remaining callbacks afterwards.
TEST_F(Tweens, AnObjectMayBeDestroyedByItsOwnTweensCallbacks) {
    GameObject& pear = make("Pear");
    int reports = 0;
    bool pearCompleted = false;
    tweens.value(fruit, 0.f, 1.f, 1.f, [&](float) {
        if (++reports == 5) {
            engine.activeScene().destroy(fruit);
        }
    });
    tweens.scale(fruit, {2.f, 2.f, 2.f}, 1.f).onComplete([&] { ADD_FAILURE() << "fruit scale completed"; });
    tweens.moveLocal(pear, {1.f, 0.f, 0.f}, 0.25f).onComplete([&] {
        pearCompleted = true;
        engine.activeScene().destroy(pear);
    });
    tweens.rotate(pear, 90.f, 1.f).onComplete([&] { ADD_FAILURE() << "pear rotation completed"; });
    GameObject& plum = make("Plum");
    auto destroyPlumAtTheEnd = [&](float v) {
        // The comparison with 1 is exact and relies on the last report being the end value itself.
        // Destroying the plum there falls between the final report and the completion, which must
        // then be skipped.
        if (v == 1.f) {
            engine.activeScene().destroy(plum);
        }
    };
    tweens.value(plum, 0.f, 1.f, 0.5f, destroyPlumAtTheEnd).onComplete([&] {
        ADD_FAILURE() << "plum value completed after its owner went";
    });
    engine.runFrames(120);
    EXPECT_EQ(reports, 5);
    EXPECT_TRUE(pearCompleted);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// The second move is made while the first is completing and begins on the next frame. That is why
// x is still exactly 10 after frame 30, and 5 after 15 more.
TEST_F(Tweens, CompletionMayStartTheNextTweenOnTheSameObject) {
    int completions = 0;
    tweens.moveLocal(fruit, {10.f, 0.f, 0.f}, 0.5f).ease(Ease::linear).onComplete([&] {
        tweens.moveLocal(fruit, {0.f, 0.f, 0.f}, 0.5f).ease(Ease::linear).onComplete([&] { ++completions; });
    });
    engine.runFrames(30);
    EXPECT_EQ(fruit.transform.localPosition.x, 10.f);
    EXPECT_TRUE(tweens.isTweening(fruit));
    engine.runFrames(15);
    EXPECT_NEAR(fruit.transform.localPosition.x, 5.f, near);
    engine.runFrames(15);
    EXPECT_EQ(fruit.transform.localPosition.x, 0.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.isTweening(fruit));
}

// The completing tween cancels everything on its own object, itself included, and then adds a new
// tween. The cancel must not take the new one with it, so exactly one is left after the 12 frames
// of 0.2 s.
TEST_F(Tweens, CompletionMayCancelItsOwnObjectAndStartAfresh) {
    tweens.rotate(fruit, 90.f, 1.f).onComplete([] { ADD_FAILURE() << "cancelled rotation completed"; });
    tweens.moveLocal(fruit, {1.f, 0.f, 0.f}, 0.2f).onComplete([&] {
        tweens.cancel(fruit);
        tweens.scale(fruit, {2.f, 2.f, 2.f}, 0.5f);
    });
    engine.runFrames(12);
    const float rotationWhenCancelled = fruit.transform.localRotation;
    EXPECT_EQ(tweens.activeCount(), 1u);
    engine.runFrames(30);
    EXPECT_EQ(fruit.transform.localRotation, rotationWhenCancelled);
    EXPECT_EQ(fruit.transform.localScale, (Vec3{2.f, 2.f, 2.f}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// A callback in the middle of the list cancels a tween that has already run this frame, one that
// has not, and itself, and makes enough new tweens to outgrow any spare room in the list.
TEST_F(Tweens, CallbacksMayCancelAndMakeTweensDuringAnUpdate) {
    GameObject& pear = make("Pear");
    int earlierCalls = 0;
    int middleCalls = 0;
    int laterCalls = 0;
    int madeCalls = 0;
    // Declared ahead of the callback, which captures them by reference: the real ids are only
    // known once the tweens below have been made, before the first frame runs.
    TweenId later = 0;
    TweenId middle = 0;
    const TweenId earlier = tweens.value(fruit, 0.f, 1.f, 1.f, [&](float) { ++earlierCalls; }).id();
    auto interfere = [&](float) {
        if (++middleCalls != 2) {
            return;
        }
        // Cancels itself last and then goes on using its captures, so the manager must keep a
        // running callback alive until it returns, even when its tween is cancelled or the list
        // grows.
        for (TweenId id : {earlier, later, middle}) {
            tweens.cancel(id);
            EXPECT_FALSE(tweens.isActive(id));
        }
        for (int i = 0; i < 200; ++i) {
            tweens.value(pear, 0.f, 1.f, 1.f, [&](float) { ++madeCalls; });
        }
        // Cancelled tweens drop out of the count at once, even during the update, and the new ones
        // are counted before they have run.
        EXPECT_EQ(tweens.activeCount(), 200u);
    };
    middle = tweens.value(fruit, 0.f, 1.f, 1.f, interfere).id();
    later = tweens.value(fruit, 0.f, 1.f, 1.f, [&](float) { ++laterCalls; }).id();
    // Tweens run in the order they were made. In frame 2 the earlier one has had its second call
    // and the later one is cancelled before its turn, giving 2 and 1. The 200 new ones wait for
    // frame 3, so two more frames give 400 calls.
    engine.runFrames(2);
    EXPECT_EQ(earlierCalls, 2);
    EXPECT_EQ(laterCalls, 1);
    EXPECT_EQ(madeCalls, 0);
    engine.runFrames(2);
    EXPECT_EQ(earlierCalls, 2);
    EXPECT_EQ(middleCalls, 2);
    EXPECT_EQ(laterCalls, 1);
    EXPECT_EQ(madeCalls, 400);
    EXPECT_FALSE(tweens.isTweening(fruit));
    EXPECT_EQ(tweens.activeCount(), 200u);
}

// Ten tweens ending one a frame, some handles asked about after their tween ended: an ended
// tween lets go of its callback on the frame it ends and its handle reaches nothing, while the
// handles of those still running reach them and they land where they were sent.
TEST_F(Tweens, EndedTweensLetGoAtOnceAndLiveOnesStayReachable) {
    constexpr int count = 10;
    const double step = engine.clock().step();
    std::vector<GameObject*> objects;
    std::vector<TweenHandle> handles;
    // Weak pointers watch the callbacks without keeping them alive. Once captured goes out of
    // scope, only the tween's callback holds the integer, so expired() tells when the manager has
    // let go of it.
    std::vector<std::weak_ptr<int>> held;
    for (int i = 0; i < count; ++i) {
        GameObject& object = make("Item");
        const auto captured = std::make_shared<int>(i);
        held.push_back(captured);
        objects.push_back(&object);
        // Item i lasts i + 1 frames, so one tween ends on each frame: item 0 on frame 1, item 9 on
        // frame 10.
        handles.push_back(
            tweens.value(object, 0.f, 1.f, static_cast<float>((i + 1) * step), [captured, &object](float v) {
                object.transform.localPosition = {v, 0.f, static_cast<float>(*captured)};
            }));
    }
    for (int frame = 1; frame <= count; ++frame) {
        engine.step();
        for (int i = 0; i < count; ++i) {
            // After frame 3, items 0 to 2 have ended and 3 to 9 still run. The handles of ended
            // tweens are asked again on each later frame, when the manager may have rearranged
            // what is left.
            const bool running = i >= frame;
            EXPECT_EQ(tweens.isActive(handles[static_cast<size_t>(i)].id()), running) << i << " on " << frame;
            EXPECT_EQ(held[static_cast<size_t>(i)].expired(), !running) << i << " on " << frame;
            EXPECT_EQ(tweens.isTweening(*objects[static_cast<size_t>(i)]), running) << i << " on " << frame;
        }
        EXPECT_EQ(tweens.activeCount(), static_cast<size_t>(count - frame));
    }
    // The z value comes from the captured integer and differs per object, so a callback that was
    // mixed up with another's while the list shrank would show here.
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(objects[static_cast<size_t>(i)]->transform.localPosition,
                  (Vec3{1.f, 0.f, static_cast<float>(i)}));
    }
}

} // namespace
} // namespace orchard
