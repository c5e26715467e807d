/*
 * Opens fonts on demand and owns them until they are evicted or the shelf is destroyed; ages and
 * fonts share the same keys and must change together.
 */
#include "app/FontShelf.h"

#include <cstdio>

namespace orchard {

namespace {

constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

} // namespace

FontShelf::~FontShelf() {
    for (auto& [name, font] : fonts) {
        TTF_CloseFont(font);
    }
}

// Without the separator {11, 2} and {1, 12} would share the key 112.
std::string FontShelf::nameOf(Size size) {
    return std::to_string(size.first) + "|" + std::to_string(size.second);
}

TTF_Font* FontShelf::font(int pixelHeight, int outline) {
    const Size size{pixelHeight, outline};
    const std::string name = nameOf(size);
    if (ages.use(name)) {
        return fonts.at(name);
    }
    // One failed open stops attempts at every other size too, though fonts already open are still
    // returned.
    TTF_Font* font = missingReported ? nullptr : opened(size);
    if (!font) {
        return nullptr;
    }
    // This can close a font handed out by an earlier call, so callers must not keep the pointer.
    for (const std::string& closed : ages.keep(name, 1)) {
        const auto gone = fonts.find(closed);
        TTF_CloseFont(gone->second);
        fonts.erase(gone);
    }
    fonts[name] = font;
    return font;
}

TTF_Font* FontShelf::opened(Size size) {
    TTF_Font* font = TTF_OpenFont(fontFile, size.first);
    if (!font) {
        if (!missingReported) {
            std::fprintf(stderr, "orchard: no font at %s (%s); text is not shown\n", fontFile,
                         TTF_GetError());
            missingReported = true;
        }
        return nullptr;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    TTF_SetFontOutline(font, size.second);
    return font;
}

} // namespace orchard
