/*
 * Searches captured lines one at a time, so text running across two lines never matches.
 */
#include "platform/Log.h"

#include <algorithm>

namespace orchard {

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace orchard
