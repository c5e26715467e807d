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

// `replay FILE`: the report of a recorded level played again, and where it first differs.
CommandOutput replayCommand(const std::string& text);

// `soak --level N --seed S [--drags K] [--until T]`: one summary line, and what went wrong.
CommandOutput soakCommand(const std::vector<std::string>& args);

// `play --level N|--all [--games K] [--bot NAME] [--jobs J] [--seed S] [--json FILE]`: the table of
// how the bot did on each level; the JSON and its chart go to FILE and beside it.
CommandOutput playCommand(const std::vector<std::string>& args);

// `levels [--games K]`: whether every shipped level loads and is won by the greedy bot in one of
// K seeds (50).
CommandOutput levelsCommand(const std::vector<std::string>& args);

} // namespace orchard
