#pragma once

#include "platform/Engine.h"

#include <string>
#include <vector>

namespace orchard {

// Connects an engine to this machine: the log to stderr, resources from the assets folder,
// the system's local time, and the player's saved preferences in the data folder (chosen from
// the command-line arguments and the environment). Empty when the preferences opened; otherwise
// why not, also logged, and the engine keeps its in-memory store.
std::string setUpNativeEngine(Engine& engine, const std::vector<std::string>& args);

} // namespace orchard
