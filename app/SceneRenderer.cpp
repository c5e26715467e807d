#include "app/SceneRenderer.h"

#include "app/BoardClip.h"
#include "app/ReadableCopy.h"
#include "app/Wash.h"
#include "layout/VisualizedGrid.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Engine& engine, std::string assetsFolder,
                             SDL_Surface* target)
    : renderer(renderer), engine(engine), target(target),
      textures(renderer, engine.resources(), std::move(assetsFolder)) {
    textures.beforeLettingGo([this] { compositor.flush(); });
}

SceneRenderer::~SceneRenderer() {
    compositor.flush();
    SDL_DestroyTexture(scratch);
    SDL_DestroyTexture(shown.texture);
    SDL_DestroyTexture(fresh.texture);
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
    if (!madeWash(height, margin)) {
        return;
    }
    const SDL_Rect place{0, 0, width + 2 * margin, height + 2 * margin};
    SDL_RenderCopy(renderer, wash, nullptr, &place);
}

// The rows of the backdrop's wash from `top` on, `width` wide, at the corner of the target: the
// whole wash stretched past the edges of a small target would be stretched whole first.
void SceneRenderer::paintWashRows(int top, int width, int rows) {
    if (madeWash(shown.height, backdropMargin)) {
        const SDL_Rect part{0, top, 1, rows};
        const SDL_Rect place{0, 0, width, rows};
        SDL_RenderCopy(renderer, wash, &part, &place);
    }
}

bool SceneRenderer::madeWash(int height, int margin) {
    if (!wash || washHeight != height || washMargin != margin) {
        SDL_DestroyTexture(wash);
        const std::vector<Uint32> rows = washColumn(height, margin);
        wash = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1,
                                 static_cast<int>(rows.size()));
        washHeight = height;
        washMargin = margin;
        if (!wash) {
            return false;
        }
        SDL_UpdateTexture(wash, nullptr, rows.data(), static_cast<int>(sizeof(Uint32)));
        SDL_SetTextureBlendMode(wash, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(wash, SDL_ScaleModeNearest);
    }
    return true;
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
// camera only moves the copy instead of repainting it every frame. Painting a whole board of
// tiles takes longer than a frame, so a new backdrop is painted a few sprites a frame while the
// one before is still shown, stretched to the screen while the window is being resized.
void SceneRenderer::drawBackdrop(const std::vector<Item>& items, const WorldView& view) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const auto planFrom = [&](const Backdrop& backdrop) {
        WorldView seen = view;
        seen.camera = backdrop.camera;
        return backdropPlan(items, seen);
    };
    const SDL_Point shift = shiftOf(view);
    const bool shiftFits = std::abs(shift.x) <= backdropMargin && std::abs(shift.y) <= backdropMargin;
    const bool resized = shown.width != width || shown.height != height;
    const bool ownSizesCame = shown.fromStandIns && textures.rastersArrived() != shown.arrivals;
    const std::vector<Painted> plan = planFrom(shown);
    const bool stale = !shown.texture || resized || !shiftFits || ownSizesCame || plan != shown.plan;
    // Only a resize, or art of the new size coming in, waits; a change of the game's backdrop
    // (a broken panel, a new scene) or a camera gone past the margin is painted at once.
    const bool gradual =
        shown.texture && shiftFits && (resized || ownSizesCame) && sameSprites(plan, shown.plan);
    const bool patched = stale && shown.texture && !resized && shiftFits && !ownSizesCame && !fresh.texture &&
                         patchBackdrop(plan);
    if (stale && !patched && !(gradual && textures.resizeInProgress())) {
        if (!fresh.texture || fresh.width != width || fresh.height != height ||
            planFrom(fresh) != fresh.plan) {
            startBackdrop(backdropPlan(items, view), view.camera, width, height);
        }
        if (paintBackdrop(gradual ? backdropStep : std::numeric_limits<double>::infinity())) {
            std::swap(shown, fresh);
            compositor.flush();
            SDL_DestroyTexture(fresh.texture);
            fresh = {};
            if (compositor.active()) {
                makeReadable(shown);
            }
        }
    }
    for (const Painted& each : shown.plan) {
        textures.keepWarm(each.sprite, each.place.w, each.place.h);
    }
    showBackdrop(width, height, shiftOf(view));
}

// A change of a few backdrop sprites (a broken panel) is painted over the part of the shown
// backdrop they cover, wash and every sprite there again, rather than the whole board of tiles.
// False, and nothing painted, when the change covers too much of the screen for that to pay.
bool SceneRenderer::patchBackdrop(const std::vector<Painted>& plan) {
    SDL_Rect changed{0, 0, 0, 0};
    const auto addChanges = [&changed](const std::vector<Painted>& from, const std::vector<Painted>& to) {
        for (const Painted& each : from) {
            if (std::find(to.begin(), to.end(), each) == to.end()) {
                SDL_UnionRect(&changed, &each.place, &changed);
            }
        }
    };
    addChanges(plan, shown.plan);
    addChanges(shown.plan, plan);
    if (SDL_RectEmpty(&changed) || changed.w * changed.h * 4 > shown.width * shown.height) {
        return false;
    }
    if (shown.pixels.pixels) {
        return patchInPlace(changed, plan);
    }
    if (SDL_SetRenderTarget(renderer, shown.texture) != 0) {
        return false;
    }
    const SDL_Rect clip{changed.x + backdropMargin, changed.y + backdropMargin, changed.w, changed.h};
    SDL_RenderSetClipRect(renderer, &clip);
    paintWash(shown.width, shown.height, backdropMargin);
    paintPatch(changed, plan, {0, 0});
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    return true;
}

// A backdrop the compositor reads cannot be painted on: the change is painted on a picture of its
// own, as large as the change, and read into the backdrop's pixels.
bool SceneRenderer::patchInPlace(const SDL_Rect& changed, const std::vector<Painted>& plan) {
    const SDL_Rect whole{-backdropMargin, -backdropMargin, shown.width + 2 * backdropMargin,
                         shown.height + 2 * backdropMargin};
    SDL_Rect part{};
    if (!SDL_IntersectRect(&changed, &whole, &part)) {
        shown.plan = plan;
        return true;
    }
    SDL_Texture* patch =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!patch || SDL_SetRenderTarget(renderer, patch) != 0) {
        SDL_DestroyTexture(patch);
        return false;
    }
    const SDL_Point corner{part.x + backdropMargin, part.y + backdropMargin};
    paintWashRows(corner.y, part.w, part.h);
    paintPatch(part, plan, {-corner.x, -corner.y});
    compositor.flush();
    auto* into = const_cast<Uint32*>(shown.pixels.row(corner.y)) + corner.x;
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, into,
                         shown.pixels.pitch * static_cast<int>(sizeof(Uint32)));
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(patch);
    return true;
}

// Every sprite of `plan` that meets `changed`, placed `origin` from the backdrop's corner.
void SceneRenderer::paintPatch(const SDL_Rect& changed, const std::vector<Painted>& plan, SDL_Point origin) {
    const uint64_t notMadeBefore = textures.notMadeYetGiven();
    for (const Painted& each : plan) {
        SDL_Texture* texture = SDL_HasIntersection(&each.place, &changed)
                                   ? textures.sprite(each.sprite, each.place.w, each.place.h)
                                   : nullptr;
        if (texture) {
            const SDL_Rect place{each.place.x + backdropMargin + origin.x,
                                 each.place.y + backdropMargin + origin.y, each.place.w, each.place.h};
            SDL_RenderCopy(renderer, texture, nullptr, &place);
        }
    }
    shown.plan = plan;
    shown.fromStandIns = shown.fromStandIns || textures.notMadeYetGiven() != notMadeBefore;
}

// Once painted, a backdrop the compositor copies is kept where its pixels can be read.
void SceneRenderer::makeReadable(Backdrop& backdrop) {
    const Uint32* pixels = nullptr;
    int pitch = 0;
    backdrop.texture = readableCopy(renderer, backdrop.texture, pixels, pitch);
    if (pixels) {
        backdrop.pixels = opaquePicture(pixels, pitch, backdrop.width + 2 * backdropMargin,
                                        backdrop.height + 2 * backdropMargin);
    }
}

// How far (pixels) the camera has moved since the shown backdrop was painted.
SDL_Point SceneRenderer::shiftOf(const WorldView& view) const {
    return {static_cast<int>(std::lround((shown.camera.x - view.camera.x) * view.pixelsPerUnit)),
            static_cast<int>(std::lround((view.camera.y - shown.camera.y) * view.pixelsPerUnit))};
}

bool SceneRenderer::sameSprites(const std::vector<Painted>& a, const std::vector<Painted>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Painted& x, const Painted& y) {
        return x.renderer == y.renderer && x.sprite == y.sprite;
    });
}

void SceneRenderer::showBackdrop(int width, int height, SDL_Point shift) {
    if (!shown.texture) {
        handToSdl();
        paintWash(width, height, 0);
        return;
    }
    if (shown.width != width || shown.height != height) {
        handToSdl();
        const SDL_Rect part{backdropMargin, backdropMargin, shown.width, shown.height};
        SDL_RenderCopy(renderer, shown.texture, &part, nullptr);
        return;
    }
    const SDL_Rect part{backdropMargin - std::clamp(shift.x, -backdropMargin, backdropMargin),
                        backdropMargin - std::clamp(shift.y, -backdropMargin, backdropMargin), width, height};
    if (compositor.active() && shown.pixels.pixels) {
        takeBack();
        compositor.copy(shown.pixels, part, {0, 0});
        return;
    }
    handToSdl();
    SDL_RenderCopy(renderer, shown.texture, &part, nullptr);
}

void SceneRenderer::startBackdrop(std::vector<Painted> plan, Vec3 camera, int width, int height) {
    if (!fresh.texture || fresh.width != width || fresh.height != height) {
        SDL_DestroyTexture(fresh.texture);
        fresh.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          width + 2 * backdropMargin, height + 2 * backdropMargin);
        SDL_SetTextureBlendMode(fresh.texture, SDL_BLENDMODE_NONE);
    }
    fresh.plan = std::move(plan);
    fresh.camera = camera;
    fresh.width = width;
    fresh.height = height;
    fresh.done = 0;
    fresh.rowsDone = 0;
    fresh.washed = false;
    fresh.fromStandIns = false;
    fresh.arrivals = textures.rastersArrived();
}

// One band of rows of a sprite on the fresh backdrop: the board alone takes longer to copy than a
// frame has. False once the sprite is all painted.
bool SceneRenderer::paintBand(SDL_Texture* texture, const SDL_Rect& place, int fromRow) {
    if (fromRow >= place.h) {
        return false;
    }
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const int rows = std::min(backdropBand, place.h - fromRow);
    const int top = fromRow * textureHeight / place.h;
    const SDL_Rect part{0, top, textureWidth, std::max(1, (fromRow + rows) * textureHeight / place.h - top)};
    const SDL_Rect band{place.x + backdropMargin, place.y + backdropMargin + fromRow, place.w, rows};
    SDL_RenderCopy(renderer, texture, &part, &band);
    return true;
}

// Paints on the fresh backdrop until `milliseconds` have gone; true once it is all painted.
bool SceneRenderer::paintBackdrop(double milliseconds) {
    if (!fresh.texture || SDL_SetRenderTarget(renderer, fresh.texture) != 0) {
        return false;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto spent = [start] {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    if (!fresh.washed) {
        paintWash(fresh.width, fresh.height, backdropMargin);
        fresh.washed = true;
    }
    const uint64_t notMadeBefore = textures.notMadeYetGiven();
    while (fresh.done < fresh.plan.size() && spent() < milliseconds) {
        const Painted& each = fresh.plan[fresh.done];
        SDL_Texture* texture = textures.sprite(each.sprite, each.place.w, each.place.h);
        if (texture && paintBand(texture, each.place, fresh.rowsDone)) {
            fresh.rowsDone += backdropBand;
        } else {
            ++fresh.done;
            fresh.rowsDone = 0;
        }
    }
    SDL_SetRenderTarget(renderer, nullptr);
    fresh.fromStandIns = fresh.fromStandIns || textures.notMadeYetGiven() != notMadeBefore;
    return fresh.done == fresh.plan.size();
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
    // The software renderer draws at whole pixels, cut toward zero.
    const SDL_Rect whole{static_cast<int>(place.x), static_cast<int>(place.y), static_cast<int>(place.w),
                         static_cast<int>(place.h)};
    if (ownStretch(trimmed, &part, whole,
                   {channel(sprite.color.r), channel(sprite.color.g), channel(sprite.color.b),
                    channel(sprite.color.a)})) {
        return;
    }
    handToSdl();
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
    // The compositor tints as it blends, as fast as a plain blend.
    SDL_Texture* texture =
        plain || compositor.active() ? nullptr : textures.tintedSprite(sprite.sprite, w, h, tint, inner);
    const SDL_Color drawnWith = texture ? SDL_Color{0xff, 0xff, 0xff, 0xff} : tint;
    if (!texture) {
        texture = textures.trimmedSprite(sprite.sprite, w, h, inner);
    }
    if (!texture) {
        return;
    }
    const SDL_Rect place{static_cast<int>(std::lround(centre.x - w / 2.f)) + inner.x,
                         static_cast<int>(std::lround(centre.y - h / 2.f)) + inner.y, inner.w, inner.h};
    const Tint tinted{drawnWith.r, drawnWith.g, drawnWith.b, drawnWith.a};
    if (ownBlend(texture, place, tinted) || ownStretch(texture, nullptr, place, tinted)) {
        return;
    }
    handToSdl();
    SDL_SetTextureColorMod(texture, drawnWith.r, drawnWith.g, drawnWith.b);
    SDL_SetTextureAlphaMod(texture, drawnWith.a);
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
            handToSdl();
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
            const SDL_Rect place{static_cast<int>(std::lround(centre.x)) - side / 2,
                                 static_cast<int>(std::lround(centre.y)) - side / 2, side, side};
            const Tint tint{channel(sprite.color.r), channel(sprite.color.g), channel(sprite.color.b),
                            channel(sprite.color.a)};
            if (ownBlend(turned, place, tint, Compositor::Tinting::asBlended) ||
                ownStretch(turned, nullptr, place, tint)) {
                return;
            }
            handToSdl();
            SDL_SetTextureColorMod(turned, channel(sprite.color.r), channel(sprite.color.g),
                                   channel(sprite.color.b));
            SDL_SetTextureAlphaMod(turned, channel(sprite.color.a));
            SDL_RenderCopy(renderer, turned, nullptr, &place);
        }
    } else {
        handToSdl();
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
        if (!ownBlend(back, target, {}) && !ownStretch(back, nullptr, target, {})) {
            handToSdl();
            SDL_RenderCopy(renderer, back, nullptr, &target);
        }
    }
    if (SDL_Texture* front = textures.text(label.text, pixelHeight, colour, width, height)) {
        const SDL_Rect target = placed(0.f);
        if (!ownBlend(front, target, {}) && !ownStretch(front, nullptr, target, {})) {
            handToSdl();
            SDL_RenderCopy(renderer, front, nullptr, &target);
        }
    }
}

// Words in the world stand over the fruit, yellow on a banana included: a dark rim keeps them legible,
// made once with the words.
void SceneRenderer::drawOutlinedText(const TextMesh& label, int pixelHeight, Vec3 centre) {
    const SDL_Color rim{0x3a, 0x1c, 0x0c, 0xff};
    const SDL_Color colour{channel(label.color.r), channel(label.color.g), channel(label.color.b), 0xff};
    int width = 0;
    int height = 0;
    SDL_Texture* words = textures.outlinedText(label.text, pixelHeight, colour, rim, width, height);
    if (!words) {
        return;
    }
    int madeWidth = 0;
    int madeHeight = 0;
    SDL_QueryTexture(words, nullptr, nullptr, &madeWidth, &madeHeight);
    const SDL_Rect target{static_cast<int>(std::lround(centre.x - width / 2.f)),
                          static_cast<int>(std::lround(centre.y - height / 2.f)), width, height};
    const bool madeAtSize = madeWidth == width && madeHeight == height;
    const Tint faded{0xff, 0xff, 0xff, channel(label.color.a)};
    if (madeAtSize ? ownBlend(words, target, faded, Compositor::Tinting::asBlended)
                   : ownShrunk(words, target, faded)) {
        return;
    }
    SDL_Texture* shown = madeAtSize ? words : shrunkCopy(words, width, height);
    if (shown) {
        handToSdl();
        SDL_SetTextureAlphaMod(shown, channel(label.color.a));
        const SDL_Rect part{0, 0, width, height};
        SDL_RenderCopy(renderer, shown, &part, &target);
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

void SceneRenderer::drawGrid(const WorldView& view) {
    for (VisualizedGrid* grid : engine.activeScene().findComponents<VisualizedGrid>()) {
        for (const VisualizedGrid::Line& line : grid->drawingPass()) {
            const Vec3 from = view.toScreen(line.from);
            const Vec3 to = view.toScreen(line.to);
            handToSdl();
            SDL_SetRenderDrawColor(renderer, channel(line.color.r), channel(line.color.g),
                                   channel(line.color.b), 0xff);
            SDL_RenderDrawLineF(renderer, from.x, from.y, to.x, to.y);
        }
    }
}

// The pixels the software renderer presents, when the frame may be drawn into them directly:
// the screen itself at one pixel a pixel.
SDL_Surface* SceneRenderer::screenSurface() const {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!textures.readsPixels() || SDL_GetRenderTarget(renderer) || (!target && !window)) {
        return nullptr;
    }
    SDL_Surface* surface = target ? target : SDL_GetWindowSurface(window);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    float scaleX = 0.f;
    float scaleY = 0.f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    const bool plain = surface && surface->w == width && surface->h == height && scaleX == 1.f &&
                       scaleY == 1.f && viewport.x == 0 && viewport.y == 0 && viewport.w == width &&
                       viewport.h == height;
    return plain ? surface : nullptr;
}

// Before SDL draws on the screen: what the compositor has queued goes first.
void SceneRenderer::handToSdl() {
    compositor.flush();
    sdlPending = compositor.active();
}

// Before the compositor draws: what SDL has queued goes first.
void SceneRenderer::takeBack() {
    if (sdlPending) {
        SDL_RenderFlush(renderer);
        sdlPending = false;
    }
}

// False when the compositor cannot draw the texture there as it is: another renderer, a texture
// it cannot read, or a stand-in of another size that must be stretched.
bool SceneRenderer::ownBlend(SDL_Texture* texture, const SDL_Rect& place, Tint tint,
                             Compositor::Tinting tinting) {
    const Picture* picture = compositor.active() ? textures.pixelsOf(texture) : nullptr;
    if (!picture || picture->width != place.w || picture->height != place.h) {
        return false;
    }
    takeBack();
    compositor.blend(*picture, {place.x, place.y}, tint, tinting);
    return true;
}

// Words shrunk as shrunkCopy does, straight from their raster.
bool SceneRenderer::ownShrunk(SDL_Texture* words, const SDL_Rect& place, Tint tint) {
    const Picture* picture = compositor.active() ? textures.pixelsOf(words) : nullptr;
    if (!picture) {
        return false;
    }
    takeBack();
    compositor.blendShrunk(*picture, place, tint);
    return true;
}

// A stand-in of another size, or `part` of a cover stretched past its raster, stretched as the
// software renderer stretches it. False where the compositor cannot read the texture.
bool SceneRenderer::ownStretch(SDL_Texture* texture, const SDL_Rect* part, const SDL_Rect& place, Tint tint) {
    const Picture* picture = compositor.active() ? textures.pixelsOf(texture) : nullptr;
    if (!picture) {
        return false;
    }
    const SDL_Rect whole{0, 0, picture->width, picture->height};
    const SDL_Rect from = part ? *part : whole;
    const bool unstretched = from.w == place.w && from.h == place.h;
    if (unstretched && !SDL_RectEquals(&from, &whole)) {
        return false;
    }
    takeBack();
    if (unstretched) {
        compositor.blend(*picture, {place.x, place.y}, tint, Compositor::Tinting::asBlended);
    } else {
        compositor.blendStretched(*picture, from, place, tint);
    }
    return true;
}

void SceneRenderer::draw() {
    textures.startFrame();
    compositor.begin(composite ? screenSurface() : nullptr);
    sdlPending = true;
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
            compositor.setClip(clipped ? &*board : nullptr);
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
        compositor.setClip(nullptr);
    }
    if (showGrid) {
        drawGrid(view);
    }
    compositor.flush();
}

} // namespace orchard
