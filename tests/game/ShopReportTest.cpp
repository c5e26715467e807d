#include "LiveLevel.h"

#include "meta/LayerShopControll.h"
#include "scenes/ShopTemplates.h"
#include "sim/ScenarioReport.h"

#include <gtest/gtest.h>

namespace orchard::testing {
namespace {

using ordered = nlohmann::ordered_json;

// Presses and lets go on the object's middle, as the window's mouse does. A name, or a path from a
// root object where names repeat (the tray's booster buttons and the shop's entries).
void tap(Engine& engine, const std::string& name) {
    const size_t slash = name.find('/');
    GameObject* root = engine.find(name.substr(0, slash));
    GameObject* target = root && slash != std::string::npos ? root->findChild(name.substr(slash + 1)) : root;
    ASSERT_NE(target, nullptr) << name;
    engine.input().press(target->transform.position());
    engine.input().release(target->transform.position());
}

ordered shopOf(LiveLevel& level) {
    return levelReport(level.engine, level.gm, ReportTail{})["shop"];
}

// Over a level the shop takes every press: its buttons work by pointer, the board under it sees nothing.
TEST(ShopReport, TheShopOverALevelTakesThePointerAndTheReportFollowsIt) {
    LiveLevel level(LevelSetup().storing("totalcoin", 20001));
    ASSERT_NE(level.gm, nullptr);
    EXPECT_EQ(shopOf(level), ordered::parse(R"({"open":false,"page":null,"quantity":null,"coins":20001})"));
    ASSERT_NE(openShop(level.engine.activeScene()), nullptr);
    level.engine.step();

    level.drag(3, 4, 3, 5);
    level.engine.runFor(0.5);
    EXPECT_TRUE(level.eventsOf(GameEventType::move).empty());
    EXPECT_TRUE(level.eventsOf(GameEventType::swapBack).empty());
    tap(level.engine, "LayerShop/LayerItem/bua");
    level.engine.step();
    tap(level.engine, "popupPlus");
    EXPECT_EQ(shopOf(level), ordered::parse(R"({"open":true,"page":"items","quantity":2,"coins":20001})"));
    tap(level.engine, "popupBuy");

    const auto purchases = level.eventsOf(GameEventType::purchase);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(eventJson(purchases[0], 1.5),
              ordered::parse(
                  R"({"t":1.5,"type":"purchase","item":"bua","quantity":2,"price":20000,"coinsAfter":1})"));
    EXPECT_EQ(level.engine.prefs().getInt("totalbua"), 2);

    tap(level.engine, "shopClose");
    level.engine.runFor(1.0);
    EXPECT_EQ(shopOf(level), ordered::parse(R"({"open":false,"page":null,"quantity":null,"coins":1})"));
}

} // namespace
} // namespace orchard::testing
