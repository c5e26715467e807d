#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace orchard {

// An option's value read as a number: the whole text is the number, nothing before or after it.
template <class T> bool readNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, out);
    return read.ec == std::errc() && read.ptr == end && !text.empty();
}

} // namespace orchard
