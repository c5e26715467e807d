#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace orchard::testing {

// A file's whole text, byte for byte; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace orchard::testing
