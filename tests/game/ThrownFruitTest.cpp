#include "engine/ThrownFruit.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

using namespace orchard;

// The tray waits while a thrown fruit of its own scene is still about: one switched off (itself
// or by its holder), one gone, even before the frame ends, or one in another scene does not count.
TEST(ThrownFruitTest, OnlyAFruitLiveInTheSceneIsInFlight) {
    Engine engine;
    Scene& scene = engine.activeScene();
    EXPECT_FALSE(ThrownFruit::anyInFlight(scene));
    GameObject& holder = scene.createObject("holder");
    GameObject& fruit = holder.createChild("fruit");
    fruit.addComponent<ThrownFruit>();
    EXPECT_TRUE(ThrownFruit::anyInFlight(scene));
    fruit.setActive(false);
    EXPECT_FALSE(ThrownFruit::anyInFlight(scene));
    fruit.setActive(true);
    holder.setActive(false);
    EXPECT_FALSE(ThrownFruit::anyInFlight(scene));
    holder.setActive(true);
    EXPECT_TRUE(ThrownFruit::anyInFlight(scene));

    GameObject& kept = scene.createObject("kept");
    kept.addComponent<ThrownFruit>();
    engine.keepAcrossLoads(kept);
    EXPECT_TRUE(ThrownFruit::anyInFlight(engine.persistentScene()));
    scene.destroy(holder);
    EXPECT_FALSE(ThrownFruit::anyInFlight(scene));
    engine.step();
    EXPECT_FALSE(ThrownFruit::anyInFlight(scene));
    EXPECT_TRUE(ThrownFruit::anyInFlight(engine.persistentScene()));
    engine.persistentScene().destroyAll();
}
