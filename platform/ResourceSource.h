#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orchard {

// Where resource files come from: the assets folder on disk, or a map in tests.
// Paths are relative to the assets folder and already checked to stay inside it.
class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    virtual std::optional<std::string> read(const std::string& relativePath) const = 0;
    virtual bool exists(const std::string& relativePath) const = 0;
};

class MemoryResourceSource final : public ResourceSource {
public:
    void add(std::string relativePath, std::string contents) {
        files[std::move(relativePath)] = std::move(contents);
    }
    std::optional<std::string> read(const std::string& relativePath) const override {
        auto found = files.find(relativePath);
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool exists(const std::string& relativePath) const override { return files.count(relativePath) != 0; }

private:
    std::map<std::string, std::string> files;
};

// Files of a scenario or a test laid over another source: the overlay wins where it has a file.
class LayeredResourceSource final : public ResourceSource {
public:
    LayeredResourceSource(std::unique_ptr<MemoryResourceSource> overlay,
                          std::unique_ptr<ResourceSource> below)
        : overlay(std::move(overlay)), below(std::move(below)) {}
    std::optional<std::string> read(const std::string& relativePath) const override {
        return overlay->exists(relativePath) ? overlay->read(relativePath) : below->read(relativePath);
    }
    bool exists(const std::string& relativePath) const override {
        return overlay->exists(relativePath) || below->exists(relativePath);
    }

private:
    std::unique_ptr<MemoryResourceSource> overlay;
    std::unique_ptr<ResourceSource> below;
};

} // namespace orchard
