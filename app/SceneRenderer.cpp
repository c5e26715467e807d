#include "app/SceneRenderer.h"

#include "layout/VisualizedGrid.h"
#include "platform/Engine.h"
#include "platform/Visuals.h"

#include <algorithm>
#include <cmath>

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

std::vector<SceneRenderer::Item> SceneRenderer::visibleItems() const {
    std::vector<Item> items;
    for (Scene* scene : {&engine.persistentScene(), &engine.activeScene()}) {
        for (Renderer* each : scene->findComponents<Renderer>()) {
            if (each->enabled() && each->color.a > 0.f) {
                items.push_back(
                    {each, each->transform().position().z, each->sortingOrder, each->gameObject().id()});
            }
        }
    }
    // Farther first: larger z is farther from the viewer.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) {
            return a.z > b.z;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.id < b.id;
    });
    return items;
}

void SceneRenderer::drawBackground() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // A soft vertical wash from orchard green to a deeper leaf green.
    const SDL_Color top{0x8f, 0xd1, 0x8a, 0xff};
    const SDL_Color bottom{0x2f, 0x7d, 0x5b, 0xff};
    const int bands = 48;
    for (int band = 0; band < bands; ++band) {
        const float t = static_cast<float>(band) / (bands - 1);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(top.r + (bottom.r - top.r) * t),
                               static_cast<Uint8>(top.g + (bottom.g - top.g) * t),
                               static_cast<Uint8>(top.b + (bottom.b - top.b) * t), 0xff);
        SDL_Rect strip{0, height * band / bands, width, height / bands + 1};
        SDL_RenderFillRect(renderer, &strip);
    }
}

void SceneRenderer::drawSprite(const Item& item, const WorldView& view) {
    const auto& sprite = static_cast<const SpriteRenderer&>(*item.renderer);
    const Vec3 scale = sprite.transform().lossyScale();
    const float w = sprite.width * std::fabs(scale.x) * view.pixelsPerUnit;
    const float h = sprite.height * std::fabs(scale.y) * view.pixelsPerUnit;
    if (w < 1.f || h < 1.f) {
        return;
    }
    SDL_Texture* texture = textures.sprite(sprite.sprite, rasterSize(w), rasterSize(h));
    if (!texture) {
        return;
    }
    const Vec3 centre = view.toScreen(sprite.transform().position());
    const SDL_FRect target{centre.x - w / 2.f, centre.y - h / 2.f, w, h};
    SDL_SetTextureColorMod(texture, channel(sprite.color.r), channel(sprite.color.g),
                           channel(sprite.color.b));
    SDL_SetTextureAlphaMod(texture, channel(sprite.color.a));
    const double angle = -sprite.transform().rotation();
    const SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                                (scale.y < 0 ? SDL_FLIP_VERTICAL : 0));
    SDL_RenderCopyExF(renderer, texture, nullptr, &target, angle, nullptr, flip);
}

void SceneRenderer::drawText(const Item& item, const WorldView& view) {
    const auto& label = static_cast<const TextMesh&>(*item.renderer);
    const Vec3 scale = label.transform().lossyScale();
    const int pixelHeight = static_cast<int>(label.fontSize * std::fabs(scale.y) * view.pixelsPerUnit);
    const Vec3 centre = view.toScreen(label.transform().position());
    const SDL_Color shadow{0x1d, 0x3b, 0x2a, channel(label.color.a * 0.55f)};
    const SDL_Color colour{channel(label.color.r), channel(label.color.g), channel(label.color.b),
                           channel(label.color.a)};
    int width = 0;
    int height = 0;
    const float offset = std::max(1.f, pixelHeight / 16.f);
    if (SDL_Texture* back = textures.text(label.text, pixelHeight, shadow, width, height)) {
        const SDL_FRect target{centre.x - width / 2.f + offset, centre.y - height / 2.f + offset,
                               static_cast<float>(width), static_cast<float>(height)};
        SDL_RenderCopyF(renderer, back, nullptr, &target);
    }
    if (SDL_Texture* front = textures.text(label.text, pixelHeight, colour, width, height)) {
        const SDL_FRect target{centre.x - width / 2.f, centre.y - height / 2.f, static_cast<float>(width),
                               static_cast<float>(height)};
        SDL_RenderCopyF(renderer, front, nullptr, &target);
    }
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
    drawBackground();
    for (const Item& item : visibleItems()) {
        if (dynamic_cast<const SpriteRenderer*>(item.renderer)) {
            drawSprite(item, view);
        } else if (dynamic_cast<const TextMesh*>(item.renderer)) {
            drawText(item, view);
        }
    }
    if (showGrid) {
        drawGrid(view);
    }
}

} // namespace orchard
