#include "app/TextureCache.h"

#include "app/Rasterise.h"
#include "app/ReadableCopy.h"
#include "app/TextSteps.h"
#include "platform/Resources.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace orchard {

namespace {

// A level's pictures at a phone-sized window, with room for some of the size before while a
// resize settles; the whole game stays under 128 MB with them.
constexpr size_t mostTextureBytes = size_t{24} << 20;
constexpr size_t bytesPerPixel = 4;
// Words growing on the screen pass a new height each frame; a dozen or so heights are in use at once.
constexpr size_t mostOpenFonts = 24;
// What a frame may spend making words and turned pieces while stand-ins wait, out of its 16 ms.
constexpr double makingPerFrame = 2.0;
// How long the window keeps one size before the art of that size is made.
constexpr uint64_t resizeStillFor = 250;
// Art this many pixels or more takes a few milliseconds or more to rasterise.
constexpr int smallestLargeArt = 160 * 160;
constexpr double slowArtMilliseconds = 2.0;

std::string sizeOf(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string rgbaOf(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// `side` of a picture made for `madeFor`, when drawn for `asked`.
int scaled(int side, int asked, int madeFor) {
    return madeFor > 0 ? side * asked / madeFor : side;
}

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
      budget(mostTextureBytes), fonts(mostOpenFonts), allowance(makingPerFrame, resizeStillFor) {
    SDL_RendererInfo info{};
    readableTextures =
        SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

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

void TextureCache::startFrame() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    allowance.startFrame(SDL_GetTicks64(), width, height);
    const Uint64 since = SDL_GetPerformanceCounter();
    for (RasterWorker::Made& arrived : worker.takeMade()) {
        const RasterWorker::Wish& wish = arrived.wish;
        const auto waits = awaited.find(wish.family);
        if (waits != awaited.end() && waits->second == wish.key) {
            awaited.erase(waits);
        }
        if (arrived.surface) {
            remember(wish.key, wish.family, arrived.surface, arrived.inner, {wish.width, wish.height});
            ++arrivals;
        }
    }
    made(since);
}

void TextureCache::keepWarm(const std::string& path, int width, int height) {
    budget.use("s|" + path + "|" + sizeOf(width, height));
}

TextureCache::Entry* TextureCache::recall(const std::string& key) {
    return budget.use(key) ? &entries.at(key) : nullptr;
}

TextureCache::Entry* TextureCache::standInFor(const std::string& family) {
    const auto found = newest.find(family);
    return found == newest.end() ? nullptr : recall(found->second);
}

// Small art is made at once while the frame has time: a piece pulsing on the screen drawn from a
// stand-in would take the software renderer's slow scaling path every frame. Large art always
// goes to the worker, since one such picture takes longer than several frames.
bool TextureCache::makesNow(const std::string& family, int width, int height, bool standInOnHand) const {
    return allowance.firstFrame() || (width * height <= smallestLargeArt && !slowArt.contains(family) &&
                                      allowance.mayMake(standInOnHand));
}

// Art whose file takes long to read (many shapes) goes to the worker from then on, whatever its size.
void TextureCache::madeArt(const std::string& family, Uint64 since) {
    if (made(since) > slowArtMilliseconds) {
        slowArt.insert(family);
    }
}

// While the window is being resized every size asked for is gone a frame later: nothing is
// asked until it settles, and then only the size still wanted.
void TextureCache::awaitArt(RasterWorker::Wish wish) {
    if (allowance.resizeInProgress() || wish.file.empty()) {
        return;
    }
    std::string& asked = awaited[wish.family];
    if (asked != wish.key) {
        asked = wish.key;
        worker.ask(std::move(wish));
    }
}

// The textures let go go before the new one is kept, so the bytes in use never pass the budget by
// more than the texture being made.
void TextureCache::keep(const std::string& key, const Entry& entry) {
    const size_t bytes = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * bytesPerPixel;
    for (const std::string& letGo : budget.keep(key, bytes)) {
        const auto gone = entries.find(letGo);
        this->letGo(gone->second.texture);
        const auto family = newest.find(gone->second.family);
        if (family != newest.end() && family->second == letGo) {
            newest.erase(family);
        }
        entries.erase(gone);
    }
    entries[key] = entry;
}

void TextureCache::letGo(SDL_Texture* texture) {
    if (lettingGo) {
        lettingGo();
    }
    pictures.erase(texture);
    SDL_DestroyTexture(texture);
}

const Picture* TextureCache::pixelsOf(SDL_Texture* texture) const {
    const auto found = pictures.find(texture);
    return found == pictures.end() ? nullptr : &found->second;
}

// A streaming texture on the software renderer is a plain picture whose pixels a lock hands out
// in place, so the compositor reads the very pixels SDL would blend, with no second copy.
SDL_Texture* TextureCache::readable(SDL_Surface* surface) {
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = argb ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h)
                                : nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) == 0 &&
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        SDL_UnlockTexture(texture);
        pictures[texture] = pictureOf(static_cast<const Uint32*>(pixels), pitch / 4, argb->w, argb->h);
    }
    if (argb != surface) {
        SDL_FreeSurface(argb);
    }
    return texture;
}

double TextureCache::made(Uint64 since) {
    const double milliseconds = static_cast<double>(SDL_GetPerformanceCounter() - since) * 1000.0 /
                                static_cast<double>(SDL_GetPerformanceFrequency());
    allowance.made(milliseconds);
    return milliseconds;
}

SDL_Texture* TextureCache::remember(const std::string& key, const std::string& family, SDL_Surface* surface,
                                    SDL_Rect inner, SDL_Point madeFor) {
    if (!surface) {
        return nullptr;
    }
    // The worker's picture of a size made here meanwhile, when nothing stood in for it.
    if (Entry* kept = recall(key)) {
        SDL_FreeSurface(surface);
        return kept->texture;
    }
    SDL_Texture* texture =
        readableTextures ? readable(surface) : SDL_CreateTextureFromSurface(renderer, surface);
    const Entry entry{texture, surface->w, surface->h, inner, madeFor, family};
    SDL_FreeSurface(surface);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    keep(key, entry);
    newest[family] = key;
    return texture;
}

std::string TextureCache::fileOf(const std::string& path) {
    auto file = spriteFiles.find(path);
    if (file == spriteFiles.end()) {
        file = spriteFiles.emplace(path, resources.findSprite(path).value_or("")).first;
    }
    return file->second.empty() ? std::string() : assetsFolder + "/" + file->second;
}

SDL_Texture* TextureCache::exactSprite(const std::string& path, int width, int height) {
    const std::string key = "s|" + path + "|" + sizeOf(width, height);
    if (Entry* entry = recall(key)) {
        return entry->texture;
    }
    const std::string file = fileOf(path);
    return file.empty() ? nullptr
                        : remember(key, "s|" + path, rasteriseFile(file, width, height),
                                   {0, 0, width, height}, {width, height});
}

SDL_Texture* TextureCache::sprite(const std::string& path, int width, int height) {
    if (width < 1 || height < 1 || path.empty()) {
        return nullptr;
    }
    const std::string key = "s|" + path + "|" + sizeOf(width, height);
    if (Entry* entry = recall(key)) {
        return entry->texture;
    }
    const std::string family = "s|" + path;
    Entry* standIn = standInFor(family);
    if (!makesNow(family, width, height, standIn)) {
        awaitArt({key, family, fileOf(path), width, height, false});
        ++notYetMade;
        return standIn ? standIn->texture : nullptr;
    }
    const Uint64 since = SDL_GetPerformanceCounter();
    SDL_Texture* texture = exactSprite(path, width, height);
    madeArt(family, since);
    return texture;
}

SDL_Texture* TextureCache::trimmedSprite(const std::string& path, int width, int height, SDL_Rect& inner) {
    if (width < 1 || height < 1 || path.empty()) {
        return nullptr;
    }
    const std::string key = "c|" + path + "|" + sizeOf(width, height);
    if (Entry* entry = recall(key)) {
        inner = entry->inner;
        return entry->texture;
    }
    const std::string family = "c|" + path;
    const RasterWorker::Wish wish{key, family, fileOf(path), width, height, true};
    Entry* standIn = standInFor(family);
    if (!makesNow(family, width, height, standIn)) {
        awaitArt(wish);
        ++notYetMade;
        if (!standIn) {
            return nullptr;
        }
        const SDL_Point from = standIn->madeFor;
        inner = {scaled(standIn->inner.x, width, from.x), scaled(standIn->inner.y, height, from.y),
                 scaled(standIn->inner.w, width, from.x), scaled(standIn->inner.h, height, from.y)};
        return standIn->texture;
    }
    const Uint64 since = SDL_GetPerformanceCounter();
    SDL_Surface* part =
        wish.file.empty() ? nullptr : visiblePartOf(rasteriseFile(wish.file, width, height), inner);
    SDL_Texture* texture = remember(key, family, part, inner, {width, height});
    madeArt(family, since);
    return texture;
}

SDL_Texture* TextureCache::tintedSprite(const std::string& path, int width, int height, SDL_Color tint,
                                        SDL_Rect& inner) {
    const std::string key = "m|" + path + "|" + std::to_string(width) + "x" + std::to_string(height) + "|" +
                            std::to_string(tint.r) + "," + std::to_string(tint.g) + "," +
                            std::to_string(tint.b) + "," + std::to_string(tint.a);
    if (Entry* entry = recall(key)) {
        inner = entry->inner;
        return entry->texture;
    }
    // A stand-in from another size is not worth a tinted copy: the caller tints it as it draws.
    const uint64_t missedBefore = notYetMade;
    SDL_Texture* plain = trimmedSprite(path, width, height, inner);
    if (!plain || notYetMade != missedBefore) {
        return nullptr;
    }
    SDL_Texture* canvas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, inner.w, inner.h);
    if (!canvas) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, canvas);
    // Copied, not blended, so the canvas takes the tinted colour and opacity as they are.
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(plain, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(plain, tint.a);
    SDL_RenderCopy(renderer, plain, nullptr, nullptr);
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND);
    keep(key, Entry{canvas, inner.w, inner.h, inner});
    return canvas;
}

// Turned from the upright picture at the same size; until that has been made, the picture turned
// at another size stands in.
SDL_Texture* TextureCache::turnedSprite(const std::string& path, int width, int height, int degrees,
                                        int& side) {
    side = static_cast<int>(std::ceil(std::hypot(width, height)));
    const std::string key = "r|" + path + "|" + sizeOf(width, height) + "|" + std::to_string(degrees);
    if (Entry* entry = recall(key)) {
        return entry->texture;
    }
    const std::string family = "r|" + path + "|" + std::to_string(degrees);
    const std::string uprightKey = "s|" + path + "|" + sizeOf(width, height);
    const RasterWorker::Wish upright{uprightKey, "s|" + path, fileOf(path), width, height, false};
    const bool uprightOnHand = budget.use(uprightKey);
    if (!uprightOnHand || !allowance.mayMake(true)) {
        if (Entry* standIn = standInFor(family)) {
            if (!uprightOnHand) {
                awaitArt(upright);
            }
            ++notYetMade;
            return standIn->texture;
        }
        if (!uprightOnHand && !makesNow("s|" + path, width, height, false)) {
            awaitArt(upright);
            ++notYetMade;
            return nullptr;
        }
    }
    return turn(path, width, height, degrees, side);
}

SDL_Texture* TextureCache::turn(const std::string& path, int width, int height, int degrees, int side) {
    const Uint64 since = SDL_GetPerformanceCounter();
    SDL_Texture* upright = exactSprite(path, width, height);
    const std::string key = "r|" + path + "|" + sizeOf(width, height) + "|" + std::to_string(degrees);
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
    if (readableTextures) {
        const Uint32* pixels = nullptr;
        int pitch = 0;
        canvas = readableCopy(renderer, canvas, pixels, pitch);
        if (pixels) {
            pictures[canvas] = pictureOf(pixels, pitch, side, side);
        }
    }
    const std::string family = "r|" + path + "|" + std::to_string(degrees);
    keep(key, Entry{canvas, side, side, {}, {width, height}, family});
    newest[family] = key;
    made(since);
    return canvas;
}

SDL_Texture* TextureCache::text(const std::string& words, int pixelHeight, SDL_Color color, int& width,
                                int& height) {
    if (words.empty() || pixelHeight < 4) {
        return nullptr;
    }
    const std::string family = "t|" + words + "|" + rgbaOf(color);
    const std::string key = family + "|" + std::to_string(pixelHeight);
    Entry* entry = recall(key);
    if (!entry && !allowance.mayMake(true) && (entry = standInFor(family))) {
        ++notYetMade;
    }
    if (entry) {
        width = scaled(entry->width, pixelHeight, entry->madeFor.y);
        height = scaled(entry->height, pixelHeight, entry->madeFor.y);
        return entry->texture;
    }
    TTF_Font* face = fonts.font(pixelHeight);
    if (!face) {
        return nullptr;
    }
    const Uint64 since = SDL_GetPerformanceCounter();
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, words.c_str(), color, 0);
    if (!surface) {
        return nullptr;
    }
    width = surface->w;
    height = surface->h;
    SDL_Texture* texture = remember(key, family, surface, {}, {0, pixelHeight});
    made(since);
    return texture;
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
    const int stepped = steppedTextHeight(pixelHeight);
    const std::string family = "o|" + words + "|" + rgbaOf(color) + "|" + rgbaOf(rim);
    const std::string key = family + "|" + std::to_string(stepped);
    Entry* entry = recall(key);
    if (!entry && !allowance.mayMake(true) && (entry = standInFor(family))) {
        ++notYetMade;
    }
    if (!entry) {
        const Uint64 since = SDL_GetPerformanceCounter();
        remember(key, family, outline(words, stepped, color, rim), {}, {0, stepped});
        made(since);
        entry = recall(key);
    }
    if (!entry) {
        return nullptr;
    }
    width = scaled(entry->width, pixelHeight, entry->madeFor.y);
    height = scaled(entry->height, pixelHeight, entry->madeFor.y);
    return entry->texture;
}

} // namespace orchard
