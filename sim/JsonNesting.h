#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace orchard {

// Where a JSON tree nests lists and objects more than `deepest` levels down, as a path such as
// "/level/a/0/a"; nothing when it never does. Copying, dumping or comparing a JSON tree recurses once
// per level, so a scenario is checked with this (which does not recurse) before anything else
// touches it.
std::optional<std::string> tooDeepAt(const nlohmann::json& root, std::size_t deepest);

} // namespace orchard
