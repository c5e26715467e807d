/*
 * Plays the real front end without a window and checks what a player would see and touch. A
 * fixture joins a game session, a scene renderer and an input mapper over a surface in memory;
 * tests step frames, press at places worked out from world positions, then read pixels, game state
 * or preferences. Most of them close the opening lesson before they touch the board. Each test
 * builds its own fixture with its own data folder, so saved preferences do not pass from one to
 * another.
 */
#include "app/AdPlaceholders.h"
#include "app/GameSession.h"
#include "app/InputMapper.h"
#include "app/SceneRenderer.h"
#include "app/WorldView.h"
#include "engine/BrixUtils.h"
#include "engine/GameEvents.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/ThrownFruit.h"
#include "extras/GP_TrayItem.h"
#include "level/WinningConditions.h"
#include "meta/AdManager.h"
#include "platform/native/FileResources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace orchard;

namespace {

// The fixture's surface and camera both use this size, so a position from WorldView can serve
// directly as a pixel position.
constexpr int screenWidth = 540;
constexpr int screenHeight = 960;

// The front end drawing into memory, as the screenshot option does.
struct OffscreenGame {
    std::string dataDir;
    AppOptions options;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<InputMapper> input;

    // The order matters: the renderer needs the surface, the scene needs the renderer and the
    // session's engine, and the camera can be fitted only once that engine exists.
    OffscreenGame() {
        // mkdtemp writes the unique name over the X's in place, so this has to be a writable array
        // and not a pointer to a literal.
        char folder[] = "/tmp/orchard-app-test-XXXXXX";
        dataDir = mkdtemp(folder);
        TTF_Init();
        options.level = 1;
        // A fixed seed makes every run start from the same game.
        options.seed = 5;
        options.args = {"orchard", "--data-dir", dataDir};
        surface = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        session = std::make_unique<GameSession>(options, false);
        scene = std::make_unique<SceneRenderer>(renderer, session->engine(), defaultAssetsFolder());
        input = std::make_unique<InputMapper>(session->engine());
        fitCameraToScreen(session->engine(), screenWidth, screenHeight);
    }
    ~OffscreenGame() {
        // Taken down in reverse: the scene was built on both the renderer and the session's
        // engine, so it goes before either of them.
        scene.reset();
        session.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
        std::system(("rm -rf " + dataDir).c_str());
    }
    // Steps the game `count` times but draws only once, at the end. A count of 0 therefore redraws
    // the present state without moving the game on.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            session->step();
        }
        scene->draw();
        // SDL may hold drawing commands back in a batch; presenting carries them out, so the
        // surface is up to date when pixel() reads it.
        SDL_RenderPresent(renderer);
    }
    // The pitch is in bytes and a pixel takes 4, so a pitch of 2160 means 540 pixels to a row. The
    // mask drops alpha, leaving 0xRRGGBB. Nothing checks the range, so x and y have to lie on the
    // surface.
    Uint32 pixel(int x, int y) const {
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffffu;
    }
    // Presses and lets go on the named object where the window shows it, as a finger would.
    void tapOn(const std::string& objectName) {
        GameObject* object = session->engine().find(objectName);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // carries on.
        ASSERT_NE(object, nullptr) << objectName << " is on screen";
        const Vec3 at = WorldView::of(session->engine()).toScreen(object->transform.position());
        // Press and release come at one point with no frame stepped between them, so the game sees
        // a tap and not a drag.
        input->pressAt(at.x, at.y);
        input->releaseAt(at.x, at.y);
    }
    Vec3 onScreen(int cellX, int cellY) const {
        return WorldView::of(session->engine())
            .toScreen(BrixUtils::gm(session->engine())->iBoard(cellX, cellY).position);
    }
};

} // namespace

TEST(FrontEnd, AFrameShowsTheBoardWhereTheLayoutPutsIt) {
    OffscreenGame game;
    game.frames(60);
    std::set<Uint32> colours;
    // Sampling every seventh pixel each way reads 78 by 138 points, 10764 in all, enough to tell
    // art from a flat fill without reading the whole surface.
    for (int y = 0; y < screenHeight; y += 7) {
        for (int x = 0; x < screenWidth; x += 7) {
            colours.insert(game.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 200u) << "a drawn level has art, not a flat fill";

    // Beside the board only the background wash shows; across the board, the tiles and pieces.
    const Vec3 bottomLeft = game.onScreen(0, 0);
    const Vec3 topRight = game.onScreen(6, 8);
    EXPECT_GT(bottomLeft.x, 0.f);
    EXPECT_LT(topRight.x, screenWidth);
    // Halfway between rows 0 and 8 is row 4, so the margin is sampled at the same height as the
    // cells compared with it below.
    const int midY = static_cast<int>((bottomLeft.y + topRight.y) / 2);
    const Uint32 margin = game.pixel(2, midY);
    int differing = 0;
    for (int cellX = 0; cellX < 7; ++cellX) {
        const Vec3 at = game.onScreen(cellX, 4);
        // The comparison adds 1 for each cell whose centre differs from the margin, so columns 0
        // to 6 must give 7.
        differing += game.pixel(static_cast<int>(at.x), static_cast<int>(at.y)) != margin;
    }
    EXPECT_EQ(differing, 7) << "every cell of the middle row is drawn over the background";
}

TEST(FrontEnd, ADragAcrossTwoCellsSwapsThem) {
    OffscreenGame game;
    game.frames(30);
    // The first level opens with its lesson, which holds the board until it is closed.
    game.tapOn("tutorialClose");
    game.frames(1);
    std::vector<GameEventType> events;
    GameEvents& stream = GameEvents::of(game.session->engine());
    const GameEvents::SubscriptionId heard =
        stream.subscribe([&](const GameEvent& event) { events.push_back(event.type); });
    const Vec3 from = game.onScreen(3, 4);
    const Vec3 to = game.onScreen(4, 4);
    game.input->pressAt(from.x, from.y);
    // Moves in tenths of the distance, as a finger would, ending exactly on the second cell. The
    // height stays at from.y because both cells are in row 4.
    for (int step = 1; step <= 10; ++step) {
        game.input->moveTo(from.x + (to.x - from.x) * step / 10.f, from.y);
    }
    game.input->releaseAt(to.x, to.y);
    game.frames(40);
    // The handler writes to the local `events`, which is destroyed before `game`, so it must stop
    // listening before the test ends.
    stream.unsubscribe(heard);
    // Whether this swap makes a line depends on the board, so either event is accepted as proof
    // that the drag was understood.
    const bool swapped = std::find(events.begin(), events.end(), GameEventType::move) != events.end() ||
                         std::find(events.begin(), events.end(), GameEventType::swapBack) != events.end();
    EXPECT_TRUE(swapped) << "the pieces swap, and either stay or go back";
}

TEST(FrontEnd, ATapOnRetryOfALostLevelPlaysItAgain) {
    OffscreenGame game;
    game.frames(30);
    game.tapOn("tutorialClose");
    Engine& engine = game.session->engine();
    GameManager* lost = BrixUtils::gm(engine);
    // `moves` counts up from 0, so setting it to the allowance uses up every move without playing
    // any.
    lost->moves = WinningConditions::of(engine)->allowedMoves;
    // Waits in blocks of 30 frames and gives up after 900. If the button has not come by then, the
    // tap below fails with its name.
    for (int frame = 0; frame < 900 && !engine.find("btnRetry"); frame += 30) {
        game.frames(30);
    }
    game.tapOn("btnRetry");
    game.frames(40);
    // Looked up again instead of reusing `lost`, so the checks read the manager the engine holds
    // after the retry.
    const GameManager* again = BrixUtils::gm(engine);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(engine.find("LayerGameOver"), nullptr);
    EXPECT_EQ(again->moves, 0);
    EXPECT_EQ(again->gameState, GameState::GameActive);
    // Still level 1: a lost level must not move the player on.
    EXPECT_EQ(engine.prefs().getInt("level"), 1);
}

// A press while the level ends asks for the same frames sooner, until the card stands.
TEST(FrontEnd, APressDuringTheEndOfALevelHurriesItUntilTheCardStands) {
    OffscreenGame game;
    game.frames(30);
    game.tapOn("tutorialClose");
    Engine& engine = game.session->engine();
    game.session->notePress();
    EXPECT_EQ(game.session->speed(), 1.0) << "a press in play hurries nothing";
    BrixUtils::gm(engine)->moves = WinningConditions::of(engine)->allowedMoves;
    // One frame at a time, so that the press below lands as soon as play stops and well before the
    // card can stand.
    while (BrixUtils::gm(engine)->gameState == GameState::GameActive) {
        game.frames(1);
    }
    game.session->notePress();
    EXPECT_GT(game.session->speed(), 1.0);
    // Single frames again, so the speed is read on the first frame that has the button, not up to
    // 29 frames later.
    for (int frame = 0; frame < 900 && !engine.find("btnRetry"); ++frame) {
        game.frames(1);
    }
    EXPECT_TRUE(WinningConditions::of(engine)->resultReady);
    EXPECT_EQ(game.session->speed(), 1.0) << "the card stands at its own pace";
}

// The hammer as a player uses it: a click on its button, then a press on a piece, which goes a
// second later.
TEST(FrontEnd, TheHammerClickedOnTheTrayTakesTheTappedPiece) {
    OffscreenGame game;
    Engine& engine = game.session->engine();
    // Starting with two tells spending one hammer, which leaves 1, from emptying the whole count.
    engine.prefs().setInt("totalbua", 2);
    game.frames(30);
    game.tapOn("tutorialClose");
    game.frames(30);
    auto* tray = engine.activeScene().findComponent<GP_TrayItem>();
    ASSERT_NE(tray, nullptr);
    tray->GetDataItem();
    game.tapOn("bua");
    EXPECT_TRUE(tray->buaClicked);
    // Holding the shared pointer keeps the struck piece alive, so a new piece cannot get the same
    // address and pass for it in the comparison below.
    const std::shared_ptr<GamePiece> struck = BrixUtils::gm(engine)->iBoard(3, 4).piece();
    const Vec3 cell = game.onScreen(3, 4);
    game.input->pressAt(cell.x, cell.y);
    game.input->releaseAt(cell.x, cell.y);
    // The count has already dropped here, before another frame is stepped.
    EXPECT_EQ(engine.prefs().getInt("totalbua"), 1);
    game.frames(90);
    EXPECT_NE(BrixUtils::gm(engine)->iBoard(3, 4).piece(), struck);
    EXPECT_FALSE(tray->isLocked(GP_TrayItem::Booster::binhthuoc));
}

// New fruit waits above the board before it drops in and must not show there; fruit thrown off the
// board flies on over whatever is around it.
TEST(FrontEnd, FruitShowsOutsideTheBoardOnlyOnceThrownOff) {
    OffscreenGame game;
    game.frames(30);
    game.tapOn("tutorialClose");
    game.frames(30);
    Engine& engine = game.session->engine();
    const Board& topLeft = BrixUtils::gm(engine)->iBoard(0, 8);
    GameObject& fruit = *topLeft.piece()->visual();
    // A third of a cell clear of the board's top edge, under no heads-up display.
    const Vec3 above = topLeft.position + Vec3{0.f, 0.85f, 0.f};
    const Vec3 spot = WorldView::of(engine).toScreen(above);
    // The square round the spot, a quarter of a cell wide: the middle of some fruit is see-through.
    const auto shown = [&] {
        // Zero frames redraws without stepping, so nothing else on the board can move between the
        // pictures compared below.
        game.frames(0);
        std::vector<Uint32> square;
        // From -8 to 8 each way gives 17 by 17, or 289 pixels.
        for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -8; dx <= 8; ++dx) {
                square.push_back(game.pixel(static_cast<int>(spot.x) + dx, static_cast<int>(spot.y) + dy));
            }
        }
        return square;
    };
    // Taken while the fruit is still in its cell, as the picture of the spot with nothing over it.
    const std::vector<Uint32> without = shown();
    fruit.transform.setPosition(above);
    EXPECT_EQ(shown(), without) << "a fruit above the board is hidden";
    // The component is the only change since the last picture; the fruit has not moved, so a
    // difference must come from its being marked as thrown.
    fruit.addComponent<ThrownFruit>();
    EXPECT_NE(shown(), without) << "a fruit thrown off the board shows";
}

// The advert card covers the game until a tap; the tap is the card's, not the game's.
TEST(FrontEnd, TheAdvertCardTakesTheTapThatClosesIt) {
    OffscreenGame game;
    game.frames(1);
    AdPlaceholders adverts(game.renderer, game.session->engine(), game.session->adverts(),
                           defaultAssetsFolder());
    AdManager::of(game.session->engine())->ShowInterstitial();
    // The card is drawn after the game's own frame so that it lies on top, and needs a second
    // present of its own to reach the surface.
    const auto drawn = [&game, &adverts] {
        game.frames(1);
        adverts.draw();
        SDL_RenderPresent(game.renderer);
        // The sampled pixel is at 540 / 8 = 67 across and 960 / 2 = 480 down.
        return game.pixel(screenWidth / 8, screenHeight / 2);
    };
    EXPECT_EQ(drawn(), 0xf4f1e6u) << "the card's paper, left of its words";
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    SDL_Event release{};
    release.type = SDL_MOUSEBUTTONUP;
    // The card takes the press but stays up, and only the release closes it. Closing on the press
    // would let the release through to the game underneath.
    EXPECT_TRUE(adverts.handle(press));
    EXPECT_TRUE(game.session->adverts().interstitialOnScreen());
    EXPECT_TRUE(adverts.handle(release));
    EXPECT_FALSE(game.session->adverts().interstitialOnScreen());
    EXPECT_NE(drawn(), 0xf4f1e6u);
    EXPECT_FALSE(adverts.handle(press)) << "later taps are the game's again";
}

TEST(FrontEnd, ADownloadedPictureIsDrawnWhole) {
    OffscreenGame game;
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xffff0000u);
    const std::string file = game.dataDir + "/icon.png";
    // Saved and read back so that the sprite gets encoded PNG bytes, the form a download arrives
    // in, and has to decode them itself.
    IMG_SavePNG(red, file.c_str());
    SDL_FreeSurface(red);
    std::ifstream in(file, std::ios::binary);
    auto bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                     std::istreambuf_iterator<char>());
    GameObject& icon = game.session->engine().activeScene().createObject("DownloadedIcon");
    icon.transform.localPosition = {0.f, 0.f, -9.f};
    auto& picture = icon.addComponent<SpriteRenderer>();
    picture.width = picture.height = 3.f;
    picture.sortingOrder = 1000;
    picture.picture = bytes;
    game.frames(1);
    const Vec3 at = WorldView::of(game.session->engine()).toScreen(icon.transform.position());
    // The fill 0xffff0000 is opaque red with alpha first; pixel() drops the alpha, which leaves
    // 0xff0000. An exact match also shows that nothing was blended over the centre.
    EXPECT_EQ(game.pixel(static_cast<int>(at.x), static_cast<int>(at.y)), 0xff0000u);
}
