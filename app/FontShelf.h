#pragma once

#include "app/TextureBudget.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace orchard {

// The fonts words are drawn with, one open font for each pixel height and rim. Words that grow
// on the screen and a window being resized ask for a new height nearly every frame, so only the
// most recently used few stay open; each open font holds its glyphs and shaping tables.
class FontShelf {
public:
    explicit FontShelf(size_t mostOpen) : ages(mostOpen) {}
    ~FontShelf();
    FontShelf(const FontShelf&) = delete;
    FontShelf& operator=(const FontShelf&) = delete;

    // Null when the font file cannot be opened (reported once, and not tried again).
    TTF_Font* font(int pixelHeight, int outline = 0);
    size_t open() const { return fonts.size(); }

private:
    using Size = std::pair<int, int>;
    static std::string nameOf(Size size);
    TTF_Font* opened(Size size);

    // Each font counted as one.
    TextureBudget ages;
    std::map<std::string, TTF_Font*> fonts;
    bool missingReported = false;
};

} // namespace orchard
