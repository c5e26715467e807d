#include "app/TextureCache.h"

#include "app/TextSteps.h"

#include "platform/Resources.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace orchard {

namespace {

// About a full-screen backdrop's worth of pictures several times over: enough that a level's
// pictures at two window sizes stay, small enough for a phone.
constexpr size_t mostTextureBytes = size_t{32} << 20;
constexpr size_t bytesPerPixel = 4;
// Words growing on the screen pass a new height each frame; a dozen or so heights are in use at once.
constexpr size_t mostOpenFonts = 24;

std::vector<std::string> linesOf(const std::string& words) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end = words.find('\n'); end != std::string::npos; end = words.find('\n', from)) {
        lines.push_back(words.substr(from, end - from));
        from = end + 1;
    }
    lines.push_back(words.substr(from));
    return lines;
}

// Lays `line` centred across `canvas` with its top at y.
void blitCentred(SDL_Surface* line, SDL_Surface* canvas, int y) {
    if (!line) {
        return;
    }
    SDL_Rect place{(canvas->w - line->w) / 2, y, line->w, line->h};
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(line, nullptr, canvas, &place);
    SDL_FreeSurface(line);
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const Resources& resources, std::string assetsFolder)
    : renderer(renderer), resources(resources), assetsFolder(std::move(assetsFolder)),
      budget(mostTextureBytes), fonts(mostOpenFonts) {}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [bytes, made] : madePictures) {
        SDL_DestroyTexture(made.texture);
    }
}

// Keyed by the bytes' address, which a later picture may take over once these are gone.
SDL_Texture* TextureCache::picture(const std::shared_ptr<const std::string>& bytes) {
    Made& made = madePictures[bytes.get()];
    if (made.texture && made.bytes.lock() == bytes) {
        return made.texture;
    }
    if (made.texture) {
        SDL_DestroyTexture(made.texture);
    }
    made = {bytes, nullptr};
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (SDL_Surface* loaded = source ? IMG_Load_RW(source, 1) : nullptr) {
        made.texture = SDL_CreateTextureFromSurface(renderer, loaded);
        SDL_FreeSurface(loaded);
    }
    return made.texture;
}

TextureCache::Entry* TextureCache::recall(const std::string& key) {
    return budget.use(key) ? &entries.at(key) : nullptr;
}

// The textures let go go before the new one is kept, so the bytes in use never pass the budget by
// more than the texture being made.
void TextureCache::keep(const std::string& key, const Entry& entry) {
    const size_t bytes = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * bytesPerPixel;
    for (const std::string& letGo : budget.keep(key, bytes)) {
        const auto gone = entries.find(letGo);
        SDL_DestroyTexture(gone->second.texture);
        entries.erase(gone);
    }
    entries[key] = entry;
}

SDL_Texture* TextureCache::remember(const std::string& key, SDL_Surface* surface, SDL_Rect inner) {
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const Entry entry{texture, surface->w, surface->h, inner};
    SDL_FreeSurface(surface);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    keep(key, entry);
    return texture;
}

SDL_Surface* TextureCache::rasterise(const std::string& path, int width, int height) {
    auto file = spriteFiles.find(path);
    if (file == spriteFiles.end()) {
        file = spriteFiles.emplace(path, resources.findSprite(path).value_or("")).first;
    }
    if (file->second.empty()) {
        return nullptr;
    }
    const std::string fullPath = assetsFolder + "/" + file->second;
    SDL_RWops* source = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!source) {
        return nullptr;
    }
    const bool vector =
        file->second.size() > 4 && file->second.compare(file->second.size() - 4, 4, ".svg") == 0;
    SDL_Surface* loaded = vector ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_Load_RW(source, 0);
    SDL_RWclose(source);
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

SDL_Texture* TextureCache::sprite(const std::string& path, int width, int height) {
    if (width < 1 || height < 1 || path.empty()) {
        return nullptr;
    }
    const std::string key = "s|" + path + "|" + std::to_string(width) + "x" + std::to_string(height);
    if (Entry* entry = recall(key)) {
        return entry->texture;
    }
    return remember(key, rasterise(path, width, height), {0, 0, width, height});
}

namespace {

// The smallest rectangle holding every pixel that is not fully transparent.
SDL_Rect visiblePart(const SDL_Surface* surface) {
    int left = surface->w;
    int top = surface->h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (row[x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

SDL_Texture* TextureCache::trimmedSprite(const std::string& path, int width, int height, SDL_Rect& inner) {
    if (width < 1 || height < 1 || path.empty()) {
        return nullptr;
    }
    const std::string key = "c|" + path + "|" + std::to_string(width) + "x" + std::to_string(height);
    if (Entry* entry = recall(key)) {
        inner = entry->inner;
        return entry->texture;
    }
    SDL_Surface* whole = rasterise(path, width, height);
    if (!whole) {
        return nullptr;
    }
    inner = visiblePart(whole);
    if (inner.w == 0) {
        SDL_FreeSurface(whole);
        return nullptr;
    }
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, inner.w, inner.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (part) {
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(whole, &inner, part, nullptr);
    }
    SDL_FreeSurface(whole);
    return remember(key, part, inner);
}

SDL_Texture* TextureCache::turnedSprite(const std::string& path, int width, int height, int degrees,
                                        int& side) {
    side = static_cast<int>(std::ceil(std::hypot(width, height)));
    const std::string key = "r|" + path + "|" + std::to_string(width) + "x" + std::to_string(height) + "|" +
                            std::to_string(degrees);
    if (Entry* entry = recall(key)) {
        return entry->texture;
    }
    SDL_Texture* upright = sprite(path, width, height);
    if (!upright) {
        return nullptr;
    }
    SDL_Texture* canvas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
    if (!canvas) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, canvas);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const SDL_Rect centred{(side - width) / 2, (side - height) / 2, width, height};
    SDL_SetTextureColorMod(upright, 255, 255, 255);
    SDL_SetTextureAlphaMod(upright, 255);
    SDL_RenderCopyEx(renderer, upright, nullptr, &centred, degrees, nullptr, SDL_FLIP_NONE);
    SDL_SetRenderTarget(renderer, previous);
    keep(key, Entry{canvas, side, side});
    return canvas;
}

SDL_Texture* TextureCache::text(const std::string& words, int pixelHeight, SDL_Color color, int& width,
                                int& height) {
    if (words.empty() || pixelHeight < 4) {
        return nullptr;
    }
    const std::string key = "t|" + words + "|" + std::to_string(pixelHeight) + "|" + std::to_string(color.r) +
                            "," + std::to_string(color.g) + "," + std::to_string(color.b) + "," +
                            std::to_string(color.a);
    if (Entry* entry = recall(key)) {
        width = entry->width;
        height = entry->height;
        return entry->texture;
    }
    TTF_Font* face = fonts.font(pixelHeight);
    if (!face) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, words.c_str(), color, 0);
    if (!surface) {
        return nullptr;
    }
    width = surface->w;
    height = surface->h;
    return remember(key, surface);
}

// An outlined font draws each line taller than the plain one, so wrapped lines of the two would
// drift apart; each line is drawn on its own, the rim first and the words centred on it.
SDL_Surface* TextureCache::outline(const std::string& words, int pixelHeight, SDL_Color color,
                                   SDL_Color rim) {
    const int thickness = std::max(1, pixelHeight / 14);
    TTF_Font* plain = fonts.font(pixelHeight);
    TTF_Font* rimmed = fonts.font(pixelHeight, thickness);
    if (!plain || !rimmed) {
        return nullptr;
    }
    const std::vector<std::string> lines = linesOf(words);
    const int skip = TTF_FontLineSkip(plain);
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0;
        TTF_SizeUTF8(rimmed, line.c_str(), &w, nullptr);
        widest = std::max(widest, w);
    }
    const int tall = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(rimmed);
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(widest, 1), tall, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) {
        return nullptr;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        const int top = skip * static_cast<int>(i);
        blitCentred(TTF_RenderUTF8_Blended(rimmed, lines[i].c_str(), rim), canvas, top);
        blitCentred(TTF_RenderUTF8_Blended(plain, lines[i].c_str(), color), canvas, top + thickness);
    }
    return canvas;
}

SDL_Texture* TextureCache::outlinedText(const std::string& words, int pixelHeight, SDL_Color color,
                                        SDL_Color rim, int& width, int& height) {
    if (words.empty() || pixelHeight < 4) {
        return nullptr;
    }
    const auto rgba = [](SDL_Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a);
    };
    const int stepped = steppedTextHeight(pixelHeight);
    const std::string key =
        "o|" + words + "|" + std::to_string(stepped) + "|" + rgba(color) + "|" + rgba(rim);
    const auto shrunk = [&](int side) { return side * pixelHeight / stepped; };
    if (Entry* entry = recall(key)) {
        width = shrunk(entry->width);
        height = shrunk(entry->height);
        return entry->texture;
    }
    SDL_Surface* surface = outline(words, stepped, color, rim);
    if (!surface) {
        return nullptr;
    }
    width = shrunk(surface->w);
    height = shrunk(surface->h);
    return remember(key, surface);
}

} // namespace orchard
