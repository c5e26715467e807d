/*
 * Tracks textures by key in a list ordered by use, with a map from each key to its list node.
 */
#include "app/TextureBudget.h"

namespace orchard {

bool TextureBudget::use(const std::string& key) {
    const auto found = places.find(key);
    if (found == places.end()) {
        return false;
    }
    // Splicing keeps the node's iterator valid, so the map needs no update.
    ages.splice(ages.end(), ages, found->second);
    return true;
}

void TextureBudget::forget(Ages::iterator oldest, std::vector<std::string>& letGo) {
    kept -= oldest->second;
    // Erased before the key is moved out, since the lookup needs it.
    places.erase(oldest->first);
    letGo.push_back(std::move(oldest->first));
    ages.erase(oldest);
}

std::vector<std::string> TextureBudget::keep(const std::string& key, size_t bytes) {
    std::vector<std::string> letGo;
    while (!ages.empty() && kept + bytes > budget) {
        forget(ages.begin(), letGo);
    }
    ages.emplace_back(key, bytes);
    places[key] = std::prev(ages.end());
    kept += bytes;
    return letGo;
}

} // namespace orchard
