#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orchard {

// The engine's log: plain lines handed to one sink. The app sends them to stderr,
// tests and the simulator keep them to assert on or to report.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    Log() = default;
    explicit Log(Sink sink) : sink(std::move(sink)) {}

    void setSink(Sink newSink) { sink = std::move(newSink); }
    void write(std::string_view line) const {
        if (sink) {
            sink(line);
        }
    }

private:
    Sink sink;
};

// Keeps every line it receives, in order.
class LogCapture {
public:
    Log::Sink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
    bool contains(std::string_view text) const;
    std::vector<std::string> lines;
};

} // namespace orchard
