/*
 * Checks when routines, which are coroutines run by the engine's scheduler, start, wait, resume
 * and end. A routine runs at once up to its first wait; after that the scheduler resumes it on the
 * first frame whose time reaches its deadline. Most tests start routines on a component that
 * records each step with its frame number, advance the engine, and compare the whole list, so a
 * step too early, too late or out of order shows up. The scheduler's live count tells whether
 * stopped or orphaned routines are really gone.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

using namespace orchard;

namespace {

// Records what its routines do, with the frame each step happened on.
class Recorder : public Component {
public:
    // Entries have the form label:step@frame, such as a:end@12, in the order they happened.
    std::vector<std::string> events;

    void note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(engine().clock().frame()));
    }

    // The label is taken by value because the coroutine keeps its parameters in its own frame. A
    // reference to the caller's temporary would dangle after the first wait.
    Routine waitThenNote(std::string label, double seconds) {
        note(label + ":start");
        co_await wait(seconds);
        note(label + ":end");
    }
    // Never ends by itself; it leaves off only at a wait, when it is stopped or its owner goes.
    Routine loop(std::string label, double period) {
        while (true) {
            note(label);
            co_await wait(period);
        }
    }
    Routine child(std::string label) {
        note(label + ":child-start");
        co_await wait(0.1);
        note(label + ":child-end");
    }
    // Awaits another routine and then a single frame, so the recorded frames show whether the
    // caller goes on in the same frame its child ends.
    Routine parent() {
        note("parent:start");
        co_await child("a");
        note("parent:after-child");
        co_await nextFrame();
        note("parent:end");
    }
    Routine stopsItself() {
        note("self:start");
        // Stopping the running routine only marks its end: the next note is still written, and the
        // one after the wait must not be.
        stopRoutine("self");
        note("self:still-running");
        co_await nextFrame();
        note("self:never");
    }
};

// Routines with a small and a large frame, each telling on its end whether its locals are still
// what it set before it waited.
Routine keepsOne(int mark, double seconds, std::vector<int>& kept) {
    const int one = mark;
    co_await wait(seconds);
    kept.push_back(one);
}

// The array of 200 ints has to live across the wait, which makes this coroutine's frame much
// larger than that of keepsOne. If any element changed meanwhile, -1 is recorded instead of the
// mark.
Routine keepsMany(int mark, double seconds, std::vector<int>& kept) {
    std::array<int, 200> many;
    many.fill(mark);
    co_await wait(seconds);
    kept.push_back(std::all_of(many.begin(), many.end(), [mark](int each) { return each == mark; }) ? mark
                                                                                                    : -1);
}

struct RoutineTest : ::testing::Test {
    Engine engine;
    // The scene owns the recorder, so this reference is good for as long as the object lives. It
    // is declared after the engine because it is made from it.
    Recorder& recorder = engine.activeScene().createObject("recorder").addComponent<Recorder>();
};

} // namespace

TEST_F(RoutineTest, StartRunsSynchronouslyUpToTheFirstWait) {
    recorder.startRoutine(recorder.waitThenNote("a", 1.0));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"a:start@0"}));
}

TEST_F(RoutineTest, WaitResumesOnTheFirstFrameThatReachesTheDeadline) {
    struct Case {
        double seconds;
        uint64_t frame;
    };
    // At 60 frames a second: 0.2 s is exactly frame 12, 0.21 s rounds up to frame 13, a zero wait is the next
    // frame.
    for (Case c : {Case{0.2, 12}, Case{0.21, 13}, Case{0.0, 1}, Case{-1.0, 1}, Case{1.0 / 60.0, 1}}) {
        // A new engine for each case, so frame numbers count from 0 and can be compared directly.
        Engine local;
        auto& r = local.activeScene().createObject("r").addComponent<Recorder>();
        r.startRoutine(r.waitThenNote("w", c.seconds));
        local.runFrames(20);
        EXPECT_EQ(r.events.back(), "w:end@" + std::to_string(c.frame)) << "wait " << c.seconds;
    }
}

// A level file or setting can ask for any number of seconds; past what a clock can count, the
// wait never ends and the frames go on.
TEST_F(RoutineTest, WaitTooLongForAnyClockNeverEnds) {
    // 1e40 is beyond the range of a float and 3.4e38 is just inside it; infinity is the extreme.
    // None of them may wrap round to a deadline that comes due.
    for (double seconds : {1e40, 3.4e38, std::numeric_limits<double>::infinity()}) {
        Engine local;
        auto& r = local.activeScene().createObject("r").addComponent<Recorder>();
        r.startRoutine(r.waitThenNote("w", seconds));
        local.runFrames(20);
        EXPECT_EQ(r.events, (std::vector<std::string>{"w:start@0"})) << "wait " << seconds;
    }
}

TEST_F(RoutineTest, ZeroWaitBegunDuringAFrameResumesOnTheNextFrame) {
    recorder.startRoutine(recorder.loop("tick", 0.0));
    // The first tick comes from the start itself at frame 0, and the three frames then give one
    // tick each. Resuming a zero wait within the same frame would loop without end.
    engine.runFrames(3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"tick@0", "tick@1", "tick@2", "tick@3"}));
}

TEST_F(RoutineTest, SameFrameResumesGoByDeadlineThenStartOrder) {
    recorder.startRoutine(recorder.waitThenNote("late", 0.25));  // due 0.25, resumes frame 15
    recorder.startRoutine(recorder.waitThenNote("first", 0.2));  // due 0.2, started second
    recorder.startRoutine(recorder.waitThenNote("second", 0.2)); // same deadline, started third
    engine.runFrames(11);
    recorder.events.clear();
    engine.runFrames(1); // frame 12 reaches 0.2 only
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"first:end@12", "second:end@12"}));

    // Steps of half a second put all the deadlines in one frame. The routine started first is due
    // at 0.25 and must still come last, after the two due at 0.2 in the order they were started.
    Engine coarse(EngineConfig{0.5, 1}); // one frame reaches all three deadlines
    auto& r = coarse.activeScene().createObject("r").addComponent<Recorder>();
    r.startRoutine(r.waitThenNote("late", 0.25));
    r.startRoutine(r.waitThenNote("first", 0.2));
    r.startRoutine(r.waitThenNote("second", 0.2));
    r.events.clear();
    coarse.step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"first:end@1", "second:end@1", "late:end@1"}));
}

TEST_F(RoutineTest, StopByNameEndsOnlyThatNameAtItsCurrentWait) {
    recorder.startRoutine("pulse", recorder.loop("pulse", 0.1));
    // A name may be shared: the second start does not replace the first, and stopping the name
    // ends both.
    recorder.startRoutine("pulse", recorder.loop("pulse2", 0.1));
    recorder.startRoutine("other", recorder.loop("other", 0.1));
    recorder.stopRoutine("pulse");
    recorder.events.clear();
    // A tenth of a second is six frames at 60 a second, so the one loop left ticks on frame 6.
    engine.runFor(0.1);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"other@6"}));
    EXPECT_EQ(engine.scheduler().liveCount(), 1u);
}

TEST_F(RoutineTest, RoutineStoppingItselfRunsOnToItsNextWaitAndEnds) {
    recorder.startRoutine("self", recorder.stopsItself());
    engine.runFrames(3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"self:start@0", "self:still-running@0"}));
    EXPECT_EQ(engine.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    recorder.startRoutine(recorder.parent());
    engine.runFrames(10);
    // The child's wait of 0.1 s ends on frame 6 and the caller goes on in that same frame; its own
    // wait for a frame then ends on 7.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"parent:start@0", "a:child-start@0", "a:child-end@6",
                                                         "parent:after-child@6", "parent:end@7"}));
}

TEST_F(RoutineTest, StoppingACallerAlsoEndsTheRoutineItAwaits) {
    recorder.startRoutine("p", recorder.parent());
    // The caller is suspended inside the child here, so a live count of zero means that neither of
    // the two is left behind.
    recorder.stopRoutine("p");
    engine.runFrames(10);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"parent:start@0", "a:child-start@0"}));
    EXPECT_EQ(engine.scheduler().liveCount(), 0u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirComponentAndObject) {
    GameObject& other = engine.activeScene().createObject("other");
    auto& doomed = other.addComponent<Recorder>();
    doomed.startRoutine(doomed.loop("doomed", 0.1));
    recorder.startRoutine(recorder.loop("kept", 0.1));
    engine.activeScene().destroy(other);
    engine.runFor(0.5);
    EXPECT_EQ(engine.scheduler().liveCount(), 1u);
    // One tick at the start and one at each tenth of a second up to 0.5 make six.
    EXPECT_EQ(recorder.events.size(), 6u);
}

namespace {

// Destroys its own object from inside its routine: the routine must end at its next wait
// without touching freed memory.
class SelfDestroyer : public Component {
public:
    int steps = 0;
    Routine run() {
        ++steps;
        co_await wait(0.1);
        ++steps;
        // The two steps around the destroy belong to one resume, so the component has to stay
        // usable until the routine reaches its next wait.
        scene().destroy(gameObject());
        ++steps;
        co_await wait(0.1);
        ++steps;
    }
};

} // namespace

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
    auto& destroyer = engine.activeScene().createObject("d").addComponent<SelfDestroyer>();
    Weak<SelfDestroyer> handle = Component::weakOf(destroyer);
    destroyer.startRoutine(destroyer.run());
    // The first wait ends on frame 6, when the object is destroyed; by frame 7 both the handle and
    // the routine must be gone.
    engine.runFrames(7);
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.scheduler().liveCount(), 0u);
    // Goes past the time when the second wait would have ended, so a resume left behind would show
    // itself here.
    engine.runFrames(20);
}

TEST_F(RoutineTest, StaleIdsAreHarmless) {
    RoutineId id = recorder.startRoutine(recorder.waitThenNote("a", 0.0));
    engine.step();
    EXPECT_FALSE(engine.scheduler().isRunning(id));
    // Started after the first routine has ended, so it may take over that one's place in the
    // scheduler. Stopping by the old id must leave it running.
    RoutineId reused = recorder.startRoutine(recorder.loop("b", 0.1));
    recorder.stopRoutine(id);
    EXPECT_TRUE(engine.scheduler().isRunning(reused));
}

// Frames of routines that ended are handed to routines started later: one still waiting keeps its
// own, whatever starts and ends around it.
TEST_F(RoutineTest, WaitingRoutinesKeepTheirLocalsWhileOthersStartAndEnd) {
    std::vector<int> kept;
    constexpr int frames = 60;
    for (int frame = 0; frame < frames; ++frame) {
        // The waits go through 0, 0.05, 0.1 and 0.15 s, so routines end in a different order from
        // the one they started in, and freed frames are mixed with waiting ones.
        const double seconds = 0.05 * (frame % 4);
        // Even marks go to the small frames and odd marks to the large ones, so the 120 routines
        // together must give back 0 to 119, once each.
        engine.scheduler().start(keepsOne(2 * frame, seconds, kept));
        engine.scheduler().start(keepsMany(2 * frame + 1, seconds, kept));
        engine.step();
    }
    // The longest wait is nine frames, so 30 are enough for the last routines to end.
    engine.runFrames(30);
    // The order of ending is not under test here, only that each mark came back intact and once.
    std::sort(kept.begin(), kept.end());
    std::vector<int> expected(2 * frames);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(kept, expected);
}
