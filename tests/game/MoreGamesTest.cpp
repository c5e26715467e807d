/*
 * Checks the layer that advertises other games: which entries it lists, the order in which their
 * icons download, the pages it opens and what closing leaves behind. The fixture builds the button
 * and layer in a bare scene and gives the engine a recording URL opener and a downloader that
 * holds its callbacks. A test fills the list, clicks the button and then finishes downloads one by
 * one, so it can look at the layer between any two steps.
 */
#include "RecordingOpener.h"

#include "meta/LayerMoreGame.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"
#include "scenes/MoreGames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orchard;
using orchard::testing::RecordingOpener;

namespace {

// Downloads that finish only when the test says so.
struct HeldDownloads final : PictureDownloader {
    // Borrowed from the fixture, because the downloader itself moves into the engine. They must
    // outlive any download call.
    std::vector<std::string>* asked;
    std::vector<std::function<void(bool, std::string)>>* pending;
    HeldDownloads(std::vector<std::string>* asked,
                  std::vector<std::function<void(bool, std::string)>>* pending)
        : asked(asked), pending(pending) {}
    // Nothing is answered here. The callback waits in pending, so the layer stays mid-download
    // until a test calls finishDownload.
    void download(std::string_view url, std::function<void(bool, std::string)> done) override {
        asked->emplace_back(url);
        pending->push_back(std::move(done));
    }
};

// The more-games button and layer in a scene of their own, as the map will hold them.
struct MoreGamesScene {
    Engine engine;
    std::vector<std::string> opened;
    std::vector<std::string> downloads;
    std::vector<std::function<void(bool, std::string)>> pending;
    LayerMoreGame* list = nullptr;

    MoreGamesScene() {
        engine.setUrlOpener(std::make_unique<RecordingOpener>(&opened));
        engine.setPictureDownloader(std::make_unique<HeldDownloads>(&downloads, &pending));
        // The builder runs when the scene loads, so list stays null until loadSceneNow below.
        engine.registerScene("Test", [this](Scene& scene) { list = &buildMoreGames(scene).list; });
        engine.loadSceneNow("Test");
        engine.step();
    }
    void click(const char* name) {
        GameObject* button = engine.find(name);
        ASSERT_NE(button, nullptr) << name;
        engine.input().click(*button);
        // Steps once so that work put off to the next frame is done before a test looks.
        engine.step();
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const GameObject* entry : list->Content->children()) {
            names.push_back(entry->name);
        }
        return names;
    }
    // Answers the oldest download; one must be pending, as front is not checked. The callback is
    // taken out of the queue before it runs because it may ask for the next icon, which appends to
    // the same vector.
    void finishDownload(bool ok) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(ok, ok ? "picture" : "");
        engine.step();
    }
};

// The game's own package sits in the middle, so leaving it out must not stop the entry after it
// from being listed or loaded.
const std::vector<moregame> withOwnGame = {
    {"", "Berry Blast", "https://icons.example/berry.png", "com.example.berry"},
    {"", "Orchard", "https://icons.example/orchard.png", "com.orchard.fruits"},
    {"", "Plum Pop", "https://icons.example/plum.png", "com.example.plum"},
};

} // namespace

TEST(MoreGames, TheButtonShowsAnEmptyListAndOpensTheDevelopersPage) {
    MoreGamesScene game;
    game.click("btnMoreGame");
    EXPECT_TRUE(game.engine.find("LayerMoreGame")->activeInHierarchy());
    EXPECT_TRUE(game.entries().empty());
    EXPECT_TRUE(game.downloads.empty());
    EXPECT_EQ(game.opened, std::vector<std::string>{game.list->developerPageUrl});
}

// The game's own package gets neither an entry nor a download; icons come one at a time, and a
// failed one leaves the entry as it was.
TEST(MoreGames, TheOwnGameIsLeftOutAndIconsLoadInTurn) {
    MoreGamesScene game;
    // Filled before the click, since opening the layer is what builds the entries.
    game.list->_moregame = withOwnGame;
    game.click("btnMoreGame");
    EXPECT_EQ(game.entries(), (std::vector<std::string>{"com.example.berry", "com.example.plum"}));
    EXPECT_EQ(game.downloads, std::vector<std::string>{"https://icons.example/berry.png"});
    game.finishDownload(false);
    // The failure still moves the queue on, past the game's own entry straight to the third one.
    EXPECT_EQ(game.downloads.back(), "https://icons.example/plum.png");
    game.finishDownload(true);
    // Still two: with the last icon in, nothing more is asked for.
    EXPECT_EQ(game.downloads.size(), 2u);
    const auto icon = [&game](const char* entry) {
        // An entry's first child carries the icon and its second the title. The picture is null
        // until a download succeeds, so null marks the failed one.
        return game.list->Content->findChild(entry)->children()[0]->getComponent<SpriteRenderer>()->picture;
    };
    EXPECT_EQ(icon("com.example.berry"), nullptr);
    ASSERT_NE(icon("com.example.plum"), nullptr);
    EXPECT_EQ(*icon("com.example.plum"), "picture");
    EXPECT_EQ(
        game.list->Content->findChild("com.example.plum")->children()[1]->getComponent<TextMesh>()->text,
        "Plum Pop");
    game.click("com.example.plum");
    EXPECT_EQ(game.opened.back(), "https://play.google.com/store/apps/details?id=com.example.plum");
}

// Closing mid-download stops the icons too, so a reopened layer starts from its first entry.
TEST(MoreGames, OpeningAndClosingAgainLeavesNoEntriesBehind) {
    MoreGamesScene game;
    game.list->_moregame = withOwnGame;
    for (int round = 0; round < 3; ++round) {
        game.click("btnMoreGame");
        EXPECT_EQ(game.entries().size(), 2u) << round;
        game.click("btnCloseMoreGame");
        EXPECT_TRUE(game.entries().empty()) << round;
        EXPECT_FALSE(game.engine.find("LayerMoreGame", true)->activeInHierarchy()) << round;
        // The position in the list must return to 0, or the next opening would start its icons
        // further on.
        EXPECT_EQ(game.list->count, 0) << round;
    }
    game.click("btnMoreGame");
    // Drops the held callbacks without running them, so no icon ever finishes and no second one is
    // requested. Three rounds and this opening give 3 + 1 = 4 requests.
    game.pending.clear();
    EXPECT_EQ(game.downloads.size(), 4u) << "each opening asks for the first icon once";
}
