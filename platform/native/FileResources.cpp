/*
 * Reads whole resource files from below a root folder and chooses the default for that folder.
 * Each call builds its path and goes to disk afresh; nothing is cached.
 */
#include "platform/native/FileResources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace orchard {

std::optional<std::string> FileResourceSource::read(const std::string& relativePath) const {
    std::ifstream file(fullPath(relativePath), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

bool FileResourceSource::exists(const std::string& relativePath) const {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder does not.
    return stat(fullPath(relativePath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string defaultAssetsFolder() {
    const char* fromEnvironment = std::getenv("ORCHARD_ASSETS_DIR");
    if (fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return ORCHARD_SOURCE_ASSETS;
}

} // namespace orchard
