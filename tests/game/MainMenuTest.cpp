/*
 * Drives the main menu scene with clicks and simulated time and checks what comes out: the scene
 * that opens, the sprites on the switches, the music and pages asked for. The fixture swaps the
 * engine's sound output and URL opener for recorders before a test runs, so requests end up in
 * plain vectors. Clicks go in by object name, and the engine's clock moves only as far as a test
 * runs it.
 */
#include "LiveLevel.h"
#include "RecordingOpener.h"
#include "meta/ControllerButton.h"
#include "meta/MusicControll.h"
#include "meta/StoreLinks.h"
#include "platform/Visuals.h"

#include <gtest/gtest.h>

using namespace orchard;
using namespace orchard::testing;

namespace {

struct RecordingSound final : SoundOutput {
    std::vector<std::string> played;
    std::vector<std::string> music;
    void playOnce(std::string_view clip) override { played.emplace_back(clip); }
    void playMusic(std::string_view clip) override { music.emplace_back(clip); }
    void pauseMusic() override { music.emplace_back("paused"); }
};

// The engine owns the recorder after setSound, so sound is a borrowed pointer that is good only
// while the engine keeps that output. It has to be taken from the unique_ptr before the move
// empties it.
struct MenuGame {
    LiveLevel game;
    RecordingSound* sound = nullptr;
    std::vector<std::string> opened;

    MenuGame() {
        game.load(LevelSetup{}.inScene("GameMenu").before([this](Engine& engine) {
            auto recording = std::make_unique<RecordingSound>();
            sound = recording.get();
            engine.setSound(std::move(recording));
            engine.setUrlOpener(std::make_unique<RecordingOpener>(&opened));
        }));
    }
    Engine& engine() { return game.engine; }
    void click(const std::string& name) {
        // A failed ASSERT returns from this helper only; the calling test goes on after recording
        // the failure.
        GameObject* object = engine().find(name);
        ASSERT_NE(object, nullptr) << name;
        engine().input().click(*object);
    }
    // Passing true also finds inactive objects, so a switch can be read while the drop-down is
    // folded. The object must exist and carry a SpriteRenderer, since neither result is checked.
    std::string picture(const std::string& name) {
        return engine().find(name, true)->getComponent<SpriteRenderer>()->sprite;
    }
};

} // namespace

TEST(MainMenu, PlayFadesOutAndOpensTheMapHalfASecondLater) {
    MenuGame menu;
    menu.click("ButtonPlay");
    EXPECT_NE(menu.engine().find("FadeScene"), nullptr);
    // The two runs straddle the half second: at 0.4 s the menu is still active, at 0.6 s the map
    // is.
    menu.engine().runFor(0.4);
    EXPECT_EQ(menu.engine().activeScene().name(), "GameMenu");
    menu.engine().runFor(0.2);
    EXPECT_EQ(menu.engine().activeScene().name(), "GameMap");
}

// The drop-down opens and folds; sound off mutes every later sound in every scene, music off
// pauses the music; coming back to the menu finds the same sound player.
TEST(MainMenu, TheDropDownSwitchesSoundAndMusicForTheWholeGame) {
    MenuGame menu;
    menu.click("ButtonMenu");
    EXPECT_TRUE(menu.engine().find("BgMenu", true)->activeSelf());
    menu.click("ButtonSound");
    EXPECT_EQ(menu.picture("ButtonSound"), "art/ui/menu/soundOff");
    menu.click("ButtonMusic");
    EXPECT_EQ(menu.picture("ButtonMusic"), "art/ui/menu/musicOff");
    EXPECT_EQ(menu.sound->music, std::vector<std::string>{"paused"});
    menu.click("ButtonRate");
    EXPECT_EQ(menu.opened, std::vector<std::string>{StoreLinks::ownPageUrl});
    menu.click("ButtonMenu");
    EXPECT_FALSE(menu.engine().find("BgMenu", true)->activeSelf());

    // Taken after sound went off, so any clip played from here on would raise the count.
    const size_t heard = menu.sound->played.size();
    MusicControll* player = MusicControll::musicControll(menu.engine());
    menu.engine().loadSceneNow("GameMap");
    menu.engine().step();
    menu.engine().loadSceneNow("GameMenu");
    menu.engine().step();
    EXPECT_EQ(MusicControll::musicControll(menu.engine()), player) << "one sound player for the game";
    // The player may sit in the active or the persistent scene, so both are counted; a sum of 1
    // rules out a second player made by the reloaded menu.
    EXPECT_EQ(menu.engine().activeScene().findComponents<MusicControll>().size() +
                  menu.engine().persistentScene().findComponents<MusicControll>().size(),
              1u);
    menu.click("ButtonMenu");
    EXPECT_EQ(menu.sound->played.size(), heard) << "the menu's click stays silent with sound off";
    EXPECT_EQ(menu.picture("ButtonSound"), "art/ui/menu/soundOn") << "the new menu's switches start on";
}

TEST(MainMenu, TheFarmerWavesEveryFourOrFiveSeconds) {
    MenuGame menu;
    const Animator* farmer = menu.engine().find("Farmer")->getComponent<Animator>();
    EXPECT_EQ(farmer->playCount, 1u) << "the first wave comes at once";
    // Waves come at 0 s, then at 4 to 5 s, then at 8 to 10 s, and a fourth no sooner than 12 s. At
    // 10.5 s the count is therefore 3 whatever waits were drawn.
    menu.engine().runFor(10.5);
    EXPECT_EQ(farmer->playCount, 3u);
}
