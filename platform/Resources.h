#pragma once

#include "platform/Log.h"
#include "platform/ResourceSource.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orchard {

// Loads resources by path under the assets folder: "Level/Level3" is the text resource
// assets/Level/Level3.json (or .txt); a sprite path names an .svg or .png file.
// Paths often come from data files, so any path that could leave the folder is refused.
class Resources {
public:
    Resources(Log& log, std::unique_ptr<ResourceSource> source);

    void setSource(std::unique_ptr<ResourceSource> newSource) { source = std::move(newSource); }

    std::optional<std::string> loadText(std::string_view path) const;
    // True when loadText would find a file at this path; a missing one is not logged.
    bool hasText(std::string_view path) const;
    // The file of the sprite at this path, relative to the assets folder.
    std::optional<std::string> findSprite(std::string_view path) const;

    // True when the path is relative, has no ".." part, no backslash and no NUL.
    static bool isSafePath(std::string_view path);
    // The same check, with a log line naming the refused path.
    bool checkPath(std::string_view path) const;

private:
    std::optional<std::string> firstExisting(std::string_view path,
                                             std::initializer_list<const char*> suffixes) const;

    Log& log;
    std::unique_ptr<ResourceSource> source;
};

} // namespace orchard
