#pragma once

#include "platform/ResourceSource.h"

#include <string>

namespace orchard {

// Resource files read from the assets folder on disk.
class FileResourceSource final : public ResourceSource {
public:
    explicit FileResourceSource(std::string rootFolder) : root(std::move(rootFolder)) {}

    std::optional<std::string> read(const std::string& relativePath) const override;
    bool exists(const std::string& relativePath) const override;

private:
    std::string fullPath(const std::string& relativePath) const { return root + "/" + relativePath; }

    std::string root;
};

// The assets folder: ORCHARD_ASSETS_DIR when set, else the one in the source tree this was built from.
std::string defaultAssetsFolder();

} // namespace orchard
