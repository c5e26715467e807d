#pragma once

#include "platform/Services.h"

#include <string>
#include <string_view>
#include <vector>

namespace orchard::testing {

// Keeps every web address the game asks to open, and says each was opened.
struct RecordingOpener final : UrlOpener {
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* opened) : opened(opened) {}
    bool open(std::string_view url) override {
        opened->emplace_back(url);
        return true;
    }
};

} // namespace orchard::testing
