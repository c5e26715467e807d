#include "app/TextureCache.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/native/FileResources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

using namespace orchard;

namespace {

constexpr int side = 160;
// The board's green behind the sprite, so a wrong opacity or a dark fringe shows.
constexpr Uint32 boardGreen = 0xff4f7a3cu;
// Both ways round to whole levels differently: a level or two apart is the same look.
constexpr int sameLook = 3;

struct TintCase {
    const char* name;
    SDL_Color tint;
};

void PrintTo(const TintCase& tint, std::ostream* out) {
    *out << tint.name;
}

class TintedSpriteTest : public testing::TestWithParam<TintCase> {
protected:
    TintedSpriteTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        textures = std::make_unique<TextureCache>(renderer, resources, defaultAssetsFolder());
    }
    ~TintedSpriteTest() override {
        textures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // The board, then the texture over it where the whole sprite's corner is (20, 20).
    std::vector<Uint32> drawnOverBoard(SDL_Texture* texture, SDL_Rect inner) {
        SDL_FillRect(surface, nullptr, boardGreen);
        const SDL_Rect place{20 + inner.x, 20 + inner.y, inner.w, inner.h};
        SDL_RenderCopy(renderer, texture, nullptr, &place);
        SDL_RenderPresent(renderer);
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        return {pixels, pixels + side * side};
    }

    Log log;
    Resources resources{log, std::make_unique<FileResourceSource>(defaultAssetsFolder())};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> textures;
};

int farthestChannel(Uint32 a, Uint32 b) {
    int farthest = 0;
    for (int shift : {0, 8, 16}) {
        farthest = std::max(farthest, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                               static_cast<int>((b >> shift) & 0xff)));
    }
    return farthest;
}

// A tinted sprite drawn from its copy with the tint made in looks as the sprite tinted while it
// is blended does: same colour, same opacity, no dark rim where the art turns transparent.
TEST_P(TintedSpriteTest, LooksAsTheSpriteTintedWhileBlended) {
    const SDL_Color tint = GetParam().tint;
    SDL_Rect inner{};
    SDL_Texture* plain = textures->trimmedSprite("art/effects/bomb", 120, 120, inner);
    ASSERT_NE(plain, nullptr);
    SDL_SetTextureColorMod(plain, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(plain, tint.a);
    const std::vector<Uint32> blended = drawnOverBoard(plain, inner);

    SDL_Rect tintedInner{};
    SDL_Texture* tinted = textures->tintedSprite("art/effects/bomb", 120, 120, tint, tintedInner);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tintedInner.x, inner.x);
    EXPECT_EQ(tintedInner.w, inner.w);
    const std::vector<Uint32> fromCopy = drawnOverBoard(tinted, tintedInner);

    int farthest = 0;
    int changed = 0;
    for (size_t i = 0; i < blended.size(); ++i) {
        farthest = std::max(farthest, farthestChannel(blended[i], fromCopy[i]));
        changed += (blended[i] & 0xffffffu) != (boardGreen & 0xffffffu) ? 1 : 0;
    }
    EXPECT_LE(farthest, sameLook);
    // The sprite shows at all, or the comparison says nothing.
    EXPECT_GT(changed, side * side / 20);
}

INSTANTIATE_TEST_SUITE_P(Tints, TintedSpriteTest,
                         testing::Values(TintCase{"halfFaded", {0xff, 0xff, 0xff, 0x78}},
                                         TintCase{"warmSpark", {0xff, 0xdb, 0x73, 0xff}},
                                         TintCase{"coolSparkFading", {0xd9, 0xbf, 0xff, 0x3c}},
                                         TintCase{"nearlyGone", {0xff, 0xff, 0xff, 0x0f}}),
                         [](const testing::TestParamInfo<TintCase>& info) { return info.param.name; });

} // namespace
