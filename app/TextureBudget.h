#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orchard {

// Which textures the cache keeps: the most recently used ones, up to a budget of bytes. A window
// being resized asks for every picture at each new size, so counting textures alone let the
// cache grow with the size of the window; counting their bytes holds it to the budget at any size.
// Only the bookkeeping: the cache makes and destroys the textures it is told to.
class TextureBudget {
public:
    explicit TextureBudget(size_t bytes) : budget(bytes) {}

    // Marks a kept texture as just used; false when it is not kept.
    bool use(const std::string& key);
    // Keeps a texture not kept yet, of `bytes`, and returns the least recently used ones to let go, oldest
    // first, until the rest fit. The new one is always kept, even alone over the budget, since it
    // is about to be drawn.
    std::vector<std::string> keep(const std::string& key, size_t bytes);
    size_t bytesKept() const { return kept; }
    size_t texturesKept() const { return ages.size(); }

private:
    using Ages = std::list<std::pair<std::string, size_t>>;
    void forget(Ages::iterator oldest, std::vector<std::string>& letGo);

    size_t budget;
    size_t kept = 0;
    // Least recently used first.
    Ages ages;
    std::unordered_map<std::string, Ages::iterator> places;
};

} // namespace orchard
