#pragma once

#include <string>
#include <vector>

namespace orchard {

// What one orchard-sim command prints and the exit status it ends with.
struct CommandOutput {
    int status = 0;
    std::string out;
    std::string err;
};

// `scenario`: the report of a scenario's text, or why it cannot be read.
CommandOutput scenarioCommand(const std::string& text);

// `soak --level N --seed S [--drags K] [--until T]`: one summary line, and what went wrong.
CommandOutput soakCommand(const std::vector<std::string>& args);

} // namespace orchard
