/*
 * Launches the game with levels it has to refuse and checks the notice, the level it offers and
 * the level kept in the preferences. Launch keeps one data folder for its whole life while start()
 * replaces the session, so what one launch saved is what the next one finds. A test calls start()
 * before it asks for the engine or the notice, as both are reached through the session.
 */
#include "app/GameSession.h"
#include "engine/BrixUtils.h"
#include "engine/GameManager.h"
#include "level/RefusedLevelNotice.h"
#include "platform/PointerInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

using namespace orchard;

namespace {

// A session on its own data folder, as a launch with `--level` (or none) would start it.
struct Launch {
    std::string dataDir;
    std::unique_ptr<GameSession> session;

    Launch() {
        char folder[] = "/tmp/orchard-refused-test-XXXXXX";
        dataDir = mkdtemp(folder);
    }
    // The session is closed before its folder is deleted from under it.
    ~Launch() {
        session.reset();
        std::system(("rm -rf " + dataDir).c_str());
    }
    // Each call is a new launch on the same folder; an empty level stands for a launch without
    // `--level`.
    void start(std::optional<int> level, std::string scene = {}) {
        AppOptions options;
        options.level = level;
        options.scene = std::move(scene);
        options.seed = 5;
        options.args = {"orchard", "--data-dir", dataDir};
        // Without this the new session would be built while the old one still had the folder open,
        // as the assignment below destroys the old one last.
        session.reset();
        session = std::make_unique<GameSession>(options, false);
        for (int frame = 0; frame < 5; ++frame) {
            session->step();
        }
    }
    Engine& engine() { return session->engine(); }
    // Passing true finds the notice even while its object is inactive, which the first test relies
    // on when it checks that the notice is hidden.
    RefusedLevelNotice* notice() { return engine().activeScene().findComponent<RefusedLevelNotice>(true); }
};

TEST(RefusedLevel, AMissingLevelShowsWhyOffersTheLastPlayableOneAndIsNotRemembered) {
    Launch launch;
    // Playing level 2 first is what makes it the level offered, and still remembered, after 61 is
    // refused.
    launch.start(2);
    ASSERT_FALSE(BrixUtils::gm(launch.engine())->levelRefused);
    ASSERT_FALSE(launch.notice()->gameObject().activeSelf());

    launch.start(61);
    RefusedLevelNotice* notice = launch.notice();
    ASSERT_TRUE(BrixUtils::gm(launch.engine())->levelRefused);
    ASSERT_TRUE(notice->gameObject().activeSelf()) << "the notice stands over the empty board";
    // The reason is broken into lines to fit the notice.
    std::string reason = notice->reasonText->text;
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    EXPECT_NE(reason.find("Level 61 refused"), std::string::npos) << reason;
    EXPECT_NE(reason.find("no level file"), std::string::npos) << reason;
    EXPECT_EQ(notice->offerText->text, "Tap to play level 2");
    EXPECT_EQ(launch.engine().prefs().getInt("level"), 2) << "the refused level is not kept for next time";

    // The tap takes effect in the step that follows, within the same session. The game manager is
    // looked up again afterwards rather than kept from before the tap.
    launch.engine().input().click(notice->gameObject());
    launch.session->step();
    ASSERT_FALSE(BrixUtils::gm(launch.engine())->levelRefused);
    // A full set of cells shows that the level was really built, beyond the refusal flag being
    // cleared.
    EXPECT_EQ(BrixUtils::gm(launch.engine())->cells().size(), 63u);
    EXPECT_EQ(launch.engine().prefs().getInt("level"), 2);
}

TEST(RefusedLevel, ALaunchWithoutALevelAfterARefusalPlaysTheOfferedLevel) {
    Launch launch;
    // Nothing was played in this folder before, so the offer is level 1.
    launch.start(69);
    EXPECT_EQ(launch.notice()->offerText->text, "Tap to play level 1");
    launch.start(std::nullopt);
    EXPECT_EQ(launch.engine().activeScene().name(), "GameMenu") << "a plain launch opens the main menu";
    // The plain launch stops at the menu, so the scene is named here to reach the board.
    launch.start(std::nullopt, "GamePlay");
    EXPECT_FALSE(BrixUtils::gm(launch.engine())->levelRefused);
    EXPECT_EQ(launch.engine().prefs().getInt("level"), 1);
}

} // namespace
