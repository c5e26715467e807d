#include "app/SceneRenderer.h"

#include "app/BoardClip.h"
#include "app/Wash.h"
#include "layout/VisualizedGrid.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orchard {

namespace {

Uint8 channel(float value) {
    return static_cast<Uint8>(std::clamp(value, 0.f, 1.f) * 255.f + 0.5f);
}

// Sizes are rounded to even pixels so a pulsing piece reuses a handful of rasters.
int rasterSize(float pixels) {
    return std::max(2, static_cast<int>(std::lround(pixels / 2.f)) * 2);
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Engine& engine, std::string assetsFolder)
    : renderer(renderer), engine(engine), textures(renderer, engine.resources(), std::move(assetsFolder)) {}

SceneRenderer::~SceneRenderer() {
    SDL_DestroyTexture(scratch);
    SDL_DestroyTexture(backdrop);
    SDL_DestroyTexture(wash);
}

std::vector<SceneRenderer::Item> SceneRenderer::visibleItems() const {
    std::vector<Item> items;
    for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) {
        for (Renderer* each : scene->findComponents<Renderer>()) {
            if (each->enabled() && each->color.a > 0.f) {
                items.push_back({dynamic_cast<const SpriteRenderer*>(each),
                                 dynamic_cast<const TextMesh*>(each), each->transform().position().z,
                                 each->sortingOrder, each->gameObject().id(), BoardClip::holds(*each)});
            }
        }
    }
    // Lower sorting orders first; within one, farther first (larger z is farther from the viewer).
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.z != b.z) {
            return a.z > b.z;
        }
        return a.id < b.id;
    });
    return items;
}

// Drawn from one column of the wash made once for the screen's height, rather than a line per
// row: a repainted backdrop or a resize step that keeps the height costs one stretched copy.
void SceneRenderer::paintWash(int width, int height, int margin) {
    if (!wash || washHeight != height || washMargin != margin) {
        SDL_DestroyTexture(wash);
        const std::vector<Uint32> rows = washColumn(height, margin);
        wash = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1,
                                 static_cast<int>(rows.size()));
        washHeight = height;
        washMargin = margin;
        if (!wash) {
            return;
        }
        SDL_UpdateTexture(wash, nullptr, rows.data(), static_cast<int>(sizeof(Uint32)));
        SDL_SetTextureBlendMode(wash, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(wash, SDL_ScaleModeNearest);
    }
    const SDL_Rect place{0, 0, width + 2 * margin, height + 2 * margin};
    SDL_RenderCopy(renderer, wash, nullptr, &place);
}

std::vector<SceneRenderer::Painted> SceneRenderer::backdropPlan(const std::vector<Item>& items,
                                                                const WorldView& view) const {
    std::vector<Painted> plan;
    for (const Item& item : items) {
        const SpriteRenderer* sprite = item.sprite;
        if (!sprite || !sprite->partOfBackdrop) {
            continue;
        }
        const Vec3 scale = sprite->transform().lossyScale();
        const Vec3 centre = view.toScreen(sprite->transform().position());
        const int w = rasterSize(sprite->width * std::fabs(scale.x) * view.pixelsPerUnit);
        const int h = rasterSize(sprite->height * std::fabs(scale.y) * view.pixelsPerUnit);
        plan.push_back({sprite,
                        sprite->sprite,
                        {static_cast<int>(std::lround(centre.x - w / 2.f)),
                         static_cast<int>(std::lround(centre.y - h / 2.f)), w, h}});
    }
    return plan;
}

// The backdrop is repainted only when its renderers change, which is rare (a broken panel, a
// resized window); every other frame it is one opaque copy, the cheapest full-screen draw. It is
// painted with a margin round the screen and placed by where the camera stood then, so a shaking
// camera only moves the copy instead of repainting it every frame.
void SceneRenderer::drawBackdrop(const std::vector<Item>& items, const WorldView& view) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    WorldView paintedView = view;
    paintedView.camera = backdropCamera;
    int shiftX = static_cast<int>(std::lround((backdropCamera.x - view.camera.x) * view.pixelsPerUnit));
    int shiftY = static_cast<int>(std::lround((view.camera.y - backdropCamera.y) * view.pixelsPerUnit));
    const bool shiftFits = std::abs(shiftX) <= backdropMargin && std::abs(shiftY) <= backdropMargin;
    if (!backdrop || backdropWidth != width || backdropHeight != height || !shiftFits ||
        backdropPlan(items, paintedView) != painted) {
        backdropCamera = view.camera;
        paintBackdrop(backdropPlan(items, view), width, height);
        shiftX = 0;
        shiftY = 0;
    }
    if (backdrop) {
        const SDL_Rect part{backdropMargin - shiftX, backdropMargin - shiftY, width, height};
        SDL_RenderCopy(renderer, backdrop, &part, nullptr);
    } else {
        paintWash(width, height, 0);
    }
}

void SceneRenderer::paintBackdrop(std::vector<Painted> plan, int width, int height) {
    SDL_DestroyTexture(backdrop);
    backdrop = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 width + 2 * backdropMargin, height + 2 * backdropMargin);
    backdropWidth = width;
    backdropHeight = height;
    painted = std::move(plan);
    if (!backdrop || SDL_SetRenderTarget(renderer, backdrop) != 0) {
        return;
    }
    paintWash(width, height, backdropMargin);
    for (const Painted& each : painted) {
        if (SDL_Texture* texture = textures.sprite(each.sprite, each.place.w, each.place.h)) {
            const SDL_Rect place{each.place.x + backdropMargin, each.place.y + backdropMargin, each.place.w,
                                 each.place.h};
            SDL_RenderCopy(renderer, texture, nullptr, &place);
        }
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
}

// A cover reaching far past every edge of the screen (the shade behind a card) would be
// rasterised at several thousand pixels a side: a second's work and a texture larger than the
// whole cache, made again each time the cache lets it go. It is made at most largestRaster a side
// and stretched, which only such a picture, mostly off the screen, ever needs.
void SceneRenderer::drawOversized(const SpriteRenderer& sprite, Vec3 centre, float w, float h) {
    const float shrink = static_cast<float>(largestRaster) / std::max(w, h);
    const int rasterW = rasterSize(w * shrink);
    const int rasterH = rasterSize(h * shrink);
    SDL_Rect inner{};
    SDL_Texture* trimmed = textures.trimmedSprite(sprite.sprite, rasterW, rasterH, inner);
    if (!trimmed) {
        return;
    }
    SDL_SetTextureColorMod(trimmed, channel(sprite.color.r), channel(sprite.color.g),
                           channel(sprite.color.b));
    SDL_SetTextureAlphaMod(trimmed, channel(sprite.color.a));
    const float stretchX = w / static_cast<float>(rasterW);
    const float stretchY = h / static_cast<float>(rasterH);
    int screenW = 0;
    int screenH = 0;
    SDL_GetRendererOutputSize(renderer, &screenW, &screenH);
    // Only the part on the screen is stretched: the software renderer stretches a copy that
    // reaches past the screen into a scratch picture as large as the whole copy.
    const float left = centre.x - w / 2.f + static_cast<float>(inner.x) * stretchX;
    const float top = centre.y - h / 2.f + static_cast<float>(inner.y) * stretchY;
    const auto firstShown = [](float from, float stretch, int most) {
        return std::clamp(static_cast<int>(std::floor(-from / stretch)), 0, most);
    };
    const auto endShown = [](float from, float stretch, float screen, int most) {
        return std::clamp(static_cast<int>(std::ceil((screen - from) / stretch)), 0, most);
    };
    const int x0 = firstShown(left, stretchX, inner.w);
    const int y0 = firstShown(top, stretchY, inner.h);
    const int x1 = endShown(left, stretchX, static_cast<float>(screenW), inner.w);
    const int y1 = endShown(top, stretchY, static_cast<float>(screenH), inner.h);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
    const SDL_FRect place{left + static_cast<float>(x0) * stretchX, top + static_cast<float>(y0) * stretchY,
                          static_cast<float>(part.w) * stretchX, static_cast<float>(part.h) * stretchY};
    SDL_RenderCopyF(renderer, trimmed, &part, &place);
}

// A tinted or fading sprite is drawn from a copy with its tint made in, which blends several times
// faster; opacity goes in steps of `opacityStep`, so a fade makes a handful of copies, not one a
// frame, and a sprite too faint to show one step is not drawn.
void SceneRenderer::drawUpright(const SpriteRenderer& sprite, Vec3 centre, int w, int h) {
    const SDL_Color tint{
        channel(sprite.color.r), channel(sprite.color.g), channel(sprite.color.b),
        static_cast<Uint8>(std::lround(channel(sprite.color.a) / static_cast<float>(opacityStep)) *
                           opacityStep)};
    if (tint.a == 0) {
        return;
    }
    const bool plain = tint.r == 0xff && tint.g == 0xff && tint.b == 0xff && tint.a == 0xff;
    SDL_Rect inner{};
    SDL_Texture* texture = plain ? textures.trimmedSprite(sprite.sprite, w, h, inner)
                                 : textures.tintedSprite(sprite.sprite, w, h, tint, inner);
    if (!texture) {
        return;
    }
    SDL_SetTextureColorMod(texture, 0xff, 0xff, 0xff);
    SDL_SetTextureAlphaMod(texture, 0xff);
    const SDL_Rect place{static_cast<int>(std::lround(centre.x - w / 2.f)) + inner.x,
                         static_cast<int>(std::lround(centre.y - h / 2.f)) + inner.y, inner.w, inner.h};
    SDL_RenderCopy(renderer, texture, nullptr, &place);
}

void SceneRenderer::drawSprite(const Item& item, const WorldView& view) {
    const SpriteRenderer& sprite = *item.sprite;
    const Vec3 scale = sprite.transform().lossyScale();
    const float w = sprite.width * std::fabs(scale.x) * view.pixelsPerUnit;
    const float h = sprite.height * std::fabs(scale.y) * view.pixelsPerUnit;
    if (w < 1.f || h < 1.f) {
        return;
    }
    const Vec3 centre = view.toScreen(sprite.transform().position());
    const double angle = -sprite.transform().rotation();
    const SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                                (scale.y < 0 ? SDL_FLIP_VERTICAL : 0));
    if (sprite.picture) {
        if (SDL_Texture* made = textures.picture(sprite.picture)) {
            const SDL_FRect target{centre.x - w / 2.f, centre.y - h / 2.f, w, h};
            SDL_RenderCopyExF(renderer, made, nullptr, &target, angle, nullptr, flip);
        }
        return;
    }
    // Turning and flipping take a much slower path on the software renderer; most sprites need neither.
    if (angle == 0.0 && flip == SDL_FLIP_NONE && std::max(rasterSize(w), rasterSize(h)) > largestRaster) {
        drawOversized(sprite, centre, w, h);
        return;
    }
    if (angle == 0.0 && flip == SDL_FLIP_NONE) {
        drawUpright(sprite, centre, rasterSize(w), rasterSize(h));
        return;
    }
    SDL_Texture* texture = textures.sprite(sprite.sprite, rasterSize(w), rasterSize(h));
    if (!texture) {
        return;
    }
    const SDL_FRect target{centre.x - w / 2.f, centre.y - h / 2.f, w, h};
    SDL_SetTextureColorMod(texture, channel(sprite.color.r), channel(sprite.color.g),
                           channel(sprite.color.b));
    SDL_SetTextureAlphaMod(texture, channel(sprite.color.a));
    if (flip == SDL_FLIP_NONE) {
        const int step = TextureCache::rotationStep;
        const int degrees = ((static_cast<int>(std::lround(angle / step)) * step) % 360 + 360) % 360;
        int side = 0;
        if (SDL_Texture* turned =
                textures.turnedSprite(sprite.sprite, rasterSize(w), rasterSize(h), degrees, side)) {
            SDL_SetTextureColorMod(turned, channel(sprite.color.r), channel(sprite.color.g),
                                   channel(sprite.color.b));
            SDL_SetTextureAlphaMod(turned, channel(sprite.color.a));
            const SDL_Rect place{static_cast<int>(std::lround(centre.x)) - side / 2,
                                 static_cast<int>(std::lround(centre.y)) - side / 2, side, side};
            SDL_RenderCopy(renderer, turned, nullptr, &place);
        }
    } else {
        SDL_RenderCopyExF(renderer, texture, nullptr, &target, angle, nullptr, flip);
    }
}

void SceneRenderer::drawText(const Item& item, const WorldView& view) {
    const TextMesh& label = *item.text;
    const Vec3 scale = label.transform().lossyScale();
    const int pixelHeight = static_cast<int>(label.fontSize * std::fabs(scale.y) * view.pixelsPerUnit);
    const Vec3 centre = view.toScreen(label.transform().position());
    if (!label.onCanvas) {
        drawOutlinedText(label, pixelHeight, centre);
        return;
    }
    const SDL_Color shadow{0x1d, 0x3b, 0x2a, channel(label.color.a * 0.55f)};
    const SDL_Color colour{channel(label.color.r), channel(label.color.g), channel(label.color.b),
                           channel(label.color.a)};
    int width = 0;
    int height = 0;
    const float offset = std::max(1.f, pixelHeight / 16.f);
    // Whole-pixel places: a fractional one sends the software renderer down its scaling path.
    const auto placed = [&](float shift) {
        return SDL_Rect{static_cast<int>(std::lround(centre.x - width / 2.f + shift)),
                        static_cast<int>(std::lround(centre.y - height / 2.f + shift)), width, height};
    };
    if (SDL_Texture* back = textures.text(label.text, pixelHeight, shadow, width, height)) {
        const SDL_Rect target = placed(offset);
        SDL_RenderCopy(renderer, back, nullptr, &target);
    }
    if (SDL_Texture* front = textures.text(label.text, pixelHeight, colour, width, height)) {
        const SDL_Rect target = placed(0.f);
        SDL_RenderCopy(renderer, front, nullptr, &target);
    }
}

// Words in the world stand over the fruit, yellow on a banana included: a dark rim keeps them legible,
// made once with the words.
void SceneRenderer::drawOutlinedText(const TextMesh& label, int pixelHeight, Vec3 centre) {
    const SDL_Color rim{0x3a, 0x1c, 0x0c, 0xff};
    const SDL_Color colour{channel(label.color.r), channel(label.color.g), channel(label.color.b), 0xff};
    const int made = madeTextHeight(label, pixelHeight);
    int width = 0;
    int height = 0;
    SDL_Texture* words = textures.outlinedText(label.text, made, colour, rim, width, height);
    if (!words) {
        return;
    }
    SDL_SetTextureAlphaMod(words, channel(label.color.a));
    if (made == pixelHeight) {
        const SDL_Rect target{static_cast<int>(std::lround(centre.x - width / 2.f)),
                              static_cast<int>(std::lround(centre.y - height / 2.f)), width, height};
        SDL_RenderCopy(renderer, words, nullptr, &target);
        return;
    }
    const float shrink = static_cast<float>(pixelHeight) / static_cast<float>(made);
    const int shrunkW = std::max(1, static_cast<int>(std::lround(width * shrink)));
    const int shrunkH = std::max(1, static_cast<int>(std::lround(height * shrink)));
    if (SDL_Texture* shrunk = shrunkCopy(words, shrunkW, shrunkH)) {
        SDL_SetTextureAlphaMod(shrunk, channel(label.color.a));
        const SDL_Rect part{0, 0, shrunkW, shrunkH};
        const SDL_Rect target{static_cast<int>(std::lround(centre.x - shrunkW / 2.f)),
                              static_cast<int>(std::lround(centre.y - shrunkH / 2.f)), shrunkW, shrunkH};
        SDL_RenderCopy(renderer, shrunk, &part, &target);
    }
}

// The software renderer blends a stretched copy several times slower than a plain one, but
// stretches an unblended copy fast: the words are stretched into a scratch picture first and
// blended from there at their size.
SDL_Texture* SceneRenderer::shrunkCopy(SDL_Texture* words, int w, int h) {
    if (!scratch || scratchWidth < w || scratchHeight < h) {
        SDL_DestroyTexture(scratch);
        scratchWidth = std::max(scratchWidth, w);
        scratchHeight = std::max(scratchHeight, h);
        scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    scratchWidth, scratchHeight);
        if (!scratch) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, scratch);
    SDL_SetTextureBlendMode(words, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(words, 0xff);
    const SDL_Rect part{0, 0, w, h};
    SDL_RenderCopy(renderer, words, nullptr, &part);
    SDL_SetTextureBlendMode(words, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    return scratch;
}

// Rimmed words are slow to make, a couple of milliseconds for a banner, and a growing banner is a
// new size every frame. While a label's size changes it is drawn shrunk from the nearest of a few
// sizes at or above it; a label first shown, or holding still, is made at its own size, sharp.
int SceneRenderer::madeTextHeight(const TextMesh& label, int pixelHeight) {
    const auto last = textHeights.find(&label);
    const bool still = last == textHeights.end() || last->second == pixelHeight;
    seenTextHeights[&label] = pixelHeight;
    if (still) {
        return pixelHeight;
    }
    float step = smallestTextStep;
    while (step < static_cast<float>(pixelHeight)) {
        step *= textStepGrowth;
    }
    return static_cast<int>(std::ceil(step));
}

void SceneRenderer::drawGrid(const WorldView& view) {
    for (VisualizedGrid* grid : engine.activeScene().findComponents<VisualizedGrid>()) {
        for (const VisualizedGrid::Line& line : grid->drawingPass()) {
            const Vec3 from = view.toScreen(line.from);
            const Vec3 to = view.toScreen(line.to);
            SDL_SetRenderDrawColor(renderer, channel(line.color.r), channel(line.color.g),
                                   channel(line.color.b), 0xff);
            SDL_RenderDrawLineF(renderer, from.x, from.y, to.x, to.y);
        }
    }
}

void SceneRenderer::draw() {
    const WorldView view = WorldView::of(engine);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const std::vector<Item> items = visibleItems();
    drawBackdrop(items, view);
    const std::optional<SDL_Rect> board = BoardClip::onScreen(engine, view);
    bool clipped = false;
    for (const Item& item : items) {
        if (board && item.onBoard != clipped) {
            clipped = item.onBoard;
            SDL_RenderSetClipRect(renderer, clipped ? &*board : nullptr);
        }
        if (item.sprite) {
            if (!item.sprite->partOfBackdrop) {
                drawSprite(item, view);
            }
        } else if (item.text) {
            drawText(item, view);
        }
    }
    if (clipped) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    if (showGrid) {
        drawGrid(view);
    }
    textHeights.swap(seenTextHeights);
    seenTextHeights.clear();
}

} // namespace orchard
