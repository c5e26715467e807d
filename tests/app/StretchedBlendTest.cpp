/*
 * Stretches one sprite over the same patterned background twice, with SDL_RenderCopy and with
 * Compositor::blendStretched, and compares the results pixel by pixel. The fixture holds a surface
 * for each way, and the texture cache supplies both the SDL texture and the pixels behind it, so
 * the two start from the same picture. Each case gives the part, place, tint and clip that are
 * handed to both. SDL's drawing must be presented and the compositor's flushed before the surfaces
 * are read.
 */
#include "ChannelsApart.h"
#include "app/Compositor.h"
#include "app/TextureCache.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/native/FileResources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

using namespace orchard;

namespace {

constexpr int side = 200;

// `part` is cut from the sprite and stretched to fill `place` on the surface, which may reach past
// its edges. The tint's alpha fades the whole sprite; an empty clip leaves the whole surface open.
struct StretchCase {
    const char* name;
    SDL_Rect part;
    SDL_Rect place;
    SDL_Color tint;
    std::optional<SDL_Rect> clip;
};

// GoogleTest finds this by its name and argument type, and then prints the case's name instead of
// its raw bytes.
void PrintTo(const StretchCase& stretch, std::ostream* out) {
    *out << stretch.name;
}

// A sprite stretched over a busy background, by SDL and by the compositor into twin surfaces.
class StretchedBlendTest : public testing::TestWithParam<StretchCase> {
protected:
    StretchedBlendTest() {
        textures = std::make_unique<TextureCache>(renderer, resources, defaultAssetsFolder());
    }
    ~StretchedBlendTest() override {
        // Destroying a renderer frees its textures as well, so the cache has to let go of them
        // first.
        textures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byCompositor);
    }

    // Gives an opaque background whose colours change from pixel to pixel and row to row, so
    // blending is tried against many levels. Pixel 205, at (5, 1), gets red 7585 % 251 = 55, green
    // 1 and blue 205: 0xff3701cd.
    static void paintBackground(SDL_Surface* surface) {
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int i = 0; i < side * side; ++i) {
            pixels[i] = 0xff000000u | static_cast<Uint32>((i * 37) % 251) << 16 |
                        static_cast<Uint32>((i / side) % 256) << 8 | static_cast<Uint32>(i % 256);
        }
    }

    // The order of these members matters: the resources take the log, and the renderer takes the
    // surface, so each must come after what it uses.
    Log log;
    Resources resources{log, std::make_unique<FileResourceSource>(defaultAssetsFolder())};
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* byCompositor = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
    std::unique_ptr<TextureCache> textures;
};

// Shrunk, grown, cut by the board's clip or by the screen's edge, tinted or not: the compositor
// picks the pixels SDL picks and rounds as SDL rounds.
TEST_P(StretchedBlendTest, LooksAsSdlStretchesIt) {
    const StretchCase& stretch = GetParam();
    SDL_Rect inner{};
    SDL_Texture* texture = textures->trimmedSprite("art/effects/bomb", 120, 120, inner);
    ASSERT_NE(texture, nullptr);
    // The pixels are asked for by texture, so both ways read the same sprite at the same size.
    const Picture* picture = textures->pixelsOf(texture);
    ASSERT_NE(picture, nullptr);
    paintBackground(bySdl);
    paintBackground(byCompositor);

    // SDL keeps the tint on the texture and multiplies by it when copying: with an alpha of 160,
    // an opaque pixel is blended at 160 of 255. The compositor gets the same four values as an
    // argument.
    SDL_SetTextureColorMod(texture, stretch.tint.r, stretch.tint.g, stretch.tint.b);
    SDL_SetTextureAlphaMod(texture, stretch.tint.a);
    // A null rectangle turns clipping off.
    SDL_RenderSetClipRect(renderer, stretch.clip ? &*stretch.clip : nullptr);
    SDL_RenderCopy(renderer, texture, &stretch.part, &stretch.place);
    // Presenting carries out the queued copy, so that bySdl holds the picture when it is compared.
    SDL_RenderPresent(renderer);

    Compositor compositor;
    ASSERT_TRUE(compositor.begin(byCompositor));
    compositor.setClip(stretch.clip ? &*stretch.clip : nullptr);
    compositor.blendStretched(*picture, stretch.part, stretch.place,
                              {stretch.tint.r, stretch.tint.g, stretch.tint.b, stretch.tint.a});
    compositor.flush();

    const auto* expected = static_cast<const Uint32*>(bySdl->pixels);
    const auto* drawn = static_cast<const Uint32*>(byCompositor->pixels);
    // Stops at the first pixel too far apart, which keeps one wrong stretch from reporting
    // thousands of failures.
    for (int i = 0; i < side * side; ++i) {
        ASSERT_LE(farthestChannel(expected[i], drawn[i]), sameLook)
            << "at (" << i % side << ", " << i / side << ")";
    }
}

// The clip in clippedByTheBoard lies wholly inside its place, cutting all four sides. pastTheEdges
// starts at x = -40 and ends at y = 230, so it leaves by the left and the bottom;
// pastAnEdgeAndTinted starts at y = -20 and ends at x = 247, so it leaves by the top and the
// right. Names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Stretches, StretchedBlendTest,
    testing::Values(
        StretchCase{"shrunk", {0, 0, 90, 90}, {30, 40, 61, 47}, {255, 255, 255, 255}, {}},
        StretchCase{"grownAndTinted", {10, 5, 60, 70}, {3, 7, 190, 171}, {250, 180, 90, 160}, {}},
        StretchCase{"clippedByTheBoard",
                    {0, 0, 80, 80},
                    {20, 20, 150, 130},
                    {255, 255, 255, 200},
                    SDL_Rect{50, 35, 90, 80}},
        StretchCase{"pastTheEdges", {0, 0, 80, 80}, {-40, 120, 170, 110}, {255, 255, 255, 255}, {}},
        StretchCase{"pastAnEdgeAndTinted", {5, 5, 70, 60}, {150, -20, 97, 89}, {120, 200, 255, 140}, {}}),
    [](const testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

} // namespace
