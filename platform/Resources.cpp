/*
 * Resolves resource paths to files of the source. Each lookup checks the path first, then tries it
 * with a fixed list of suffixes and takes the first file the source has. Every refused path is
 * logged, but a missing file is logged only by loadText and findSprite, so hasText can probe
 * quietly.
 */
#include "platform/Resources.h"

namespace orchard {

Resources::Resources(Log& log, std::unique_ptr<ResourceSource> source)
    : log(log), source(std::move(source)) {}

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) {
        return false;
    }
    size_t begin = 0;
    // The `<=` lets the empty part after a trailing slash be seen: for "a/" the second round
    // begins at 2, the path's size, and refuses it.
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view part = path.substr(begin, end - begin);
        if (part == ".." || part == "." || part.empty()) {
            return false;
        }
        begin = end + 1;
    }
    return true;
}

bool Resources::checkPath(std::string_view path) const {
    if (isSafePath(path)) {
        return true;
    }
    // Only what precedes a NUL is logged; without one, find gives npos and the whole path is kept.
    std::string shown(path.substr(0, path.find('\0')));
    log.write("Refused resource path \"" + shown + "\": it must stay inside the assets folder");
    return false;
}

std::optional<std::string> Resources::firstExisting(std::string_view path,
                                                    std::initializer_list<const char*> suffixes) const {
    for (const char* suffix : suffixes) {
        std::string candidate = std::string(path) + suffix;
        // With no source set, every file counts as missing.
        if (source && source->exists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    if (!checkPath(path)) {
        return std::nullopt;
    }
    // Order decides between files of the same name: .json wins over .txt, and the bare path comes
    // last.
    std::optional<std::string> file = firstExisting(path, {".json", ".txt", ""});
    if (!file) {
        log.write("Text resource not found: " + std::string(path));
        return std::nullopt;
    }
    return source->read(*file);
}

bool Resources::hasText(std::string_view path) const {
    return checkPath(path) && firstExisting(path, {".json", ".txt", ""}).has_value();
}

std::optional<std::string> Resources::findSprite(std::string_view path) const {
    if (!checkPath(path)) {
        return std::nullopt;
    }
    std::optional<std::string> file = firstExisting(path, {".svg", ".png"});
    if (!file) {
        log.write("Sprite not found: " + std::string(path));
    }
    return file;
}

} // namespace orchard
