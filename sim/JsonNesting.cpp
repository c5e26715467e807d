#include "sim/JsonNesting.h"

#include <iterator>
#include <utility>
#include <vector>

namespace orchard {

namespace {

using json = nlohmann::json;

// One list or object on the way down, and the member to visit next.
struct Level {
    const json* node;
    json::const_iterator next;
};

// The name of the member a level is visiting now: its key, or its index in a list.
std::string stepName(const Level& level) {
    const json::const_iterator current = std::prev(level.next);
    if (level.node->is_object()) {
        return current.key();
    }
    return std::to_string(current - level.node->cbegin());
}

std::string pathOf(const std::vector<Level>& open) {
    std::string path;
    for (std::size_t i = 0; i + 1 < open.size(); ++i) {
        path += "/" + stepName(open[i]);
    }
    return path;
}

} // namespace

std::optional<std::string> tooDeepAt(const json& root, std::size_t deepest) {
    std::vector<Level> open;
    if (root.is_structured()) {
        open.push_back({&root, root.cbegin()});
    }
    while (!open.empty()) {
        if (open.size() > deepest) {
            return pathOf(open);
        }
        Level& level = open.back();
        if (level.next == level.node->cend()) {
            open.pop_back();
            continue;
        }
        const json& child = *level.next;
        ++level.next;
        if (child.is_structured()) {
            open.push_back({&child, child.cbegin()});
        }
    }
    return std::nullopt;
}

} // namespace orchard
