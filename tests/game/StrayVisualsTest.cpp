/*
 * Places sprites in and out of view and steps the engine frame by frame, asking the stray check
 * for a problem after each step. With a limit of 2 seconds, an object that is destroyed or comes
 * back in time goes unnamed, and one that overstays is reported. One StrayVisuals serves the whole
 * run, so its counts carry over between calls to watch.
 */
#include "LiveLevel.h"

#include "platform/Visuals.h"
#include "sim/StrayVisuals.h"

#include <gtest/gtest.h>

using namespace orchard;
using namespace orchard::testing;

namespace {

constexpr double longest = 2.0;

GameObject& drawnAt(Engine& engine, const char* name, Vec3 at) {
    GameObject& object = engine.activeScene().createObject(name);
    object.transform.localPosition = at;
    object.addComponent<SpriteRenderer>().sprite = "art/effects/spark";
    return object;
}

// Checks after every frame for `seconds`, as the soak does; the first problem seen.
std::string watch(Engine& engine, StrayVisuals& strays, double seconds) {
    const double end = engine.clock().time() + seconds;
    while (engine.clock().time() < end) {
        engine.step();
        if (std::string problem = strays.check(engine); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

TEST(StrayVisuals, OnlyWhatStaysOffTheScreenTooLongIsNamed) {
    LiveLevel level(LevelSetup().withoutPresentation());
    Engine& engine = level.engine;
    StrayVisuals strays(longest);
    GameObject& leaving = drawnAt(engine, "Leaving", {0.f, -30.f, 0.f});
    engine.activeScene().destroy(leaving, 1.5f);
    GameObject& returning = drawnAt(engine, "Returning", {30.f, 0.f, 0.f});
    drawnAt(engine, "OnScreen", {0.f, 0.f, 0.f});
    EXPECT_EQ(watch(engine, strays, 1.8), "");
    returning.transform.localPosition = {0.f, 0.f, 0.f};
    EXPECT_EQ(watch(engine, strays, 0.5), "");
    returning.transform.localPosition = {30.f, 0.f, 0.f};
    // The two absences, 1.8 and 1.9 seconds, add up to 3.7, so silence here shows that the return
    // restarted the count; 0.3 more makes 2.2.
    EXPECT_EQ(watch(engine, strays, 1.9), "");
    const std::string problem = watch(engine, strays, 0.3);
    EXPECT_NE(problem.find("\"Returning\" has been off the screen for 2"), std::string::npos) << problem;
}

} // namespace
