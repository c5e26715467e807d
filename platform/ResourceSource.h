#pragma once

#include <map>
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

} // namespace orchard
