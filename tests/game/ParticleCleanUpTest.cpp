/*
 * Runs one scenario against two interchangeable clean-up components. Each parameter pairs a label
 * with a function that attaches its component to an object carrying a short particle effect. The
 * test keeps a weak handle to that object, so the handle turning false is how it sees the removal.
 * The label also becomes the test's name, so labels must be unique and hold just letters, digits
 * and underscores.
 */
#include "effects/ParticleCleanUp.h"
#include "effects/GP_ParticalScripts.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace orchard {
namespace {

struct CleanUp {
    const char* what;
    std::function<void(GameObject&)> attach;
};

void PrintTo(const CleanUp& cleanUp, std::ostream* out) {
    *out << cleanUp.what;
}

// Each effect shows for 0.3 s and its particles live 0.2 s longer: both clean-ups remove it then.
class ParticleCleanUpTest : public ::testing::TestWithParam<CleanUp> {};

TEST_P(ParticleCleanUpTest, RemovesTheEffectOnceItsParticlesAreDone) {
    Engine engine;
    Weak<GameObject> effect;
    engine.registerScene("Effects", [&](Scene& scene) {
        GameObject& object = scene.createObject("burst");
        auto& particles = object.addComponent<ParticleEffect>();
        particles.duration = 0.3f;
        particles.startLifetime = 0.2f;
        GetParam().attach(object);
        effect = object.handle();
    });
    ASSERT_TRUE(engine.loadSceneNow("Effects"));
    // 0.45 s stops short of 0.3 + 0.2 = 0.5 s, and the next 0.1 s passes it.
    engine.runFor(0.45);
    EXPECT_TRUE(effect) << "its last particles are still alive";
    engine.runFor(0.1);
    EXPECT_FALSE(effect);
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, ParticleCleanUpTest,
    ::testing::Values(CleanUp{"Lifespan", [](GameObject& object) { object.addComponent<Lifespan>(); }},
                      CleanUp{"GP_ParticalScripts",
                              [](GameObject& object) { object.addComponent<GP_ParticalScripts>(); }}),
    [](const ::testing::TestParamInfo<CleanUp>& info) { return std::string(info.param.what); });

} // namespace
} // namespace orchard
