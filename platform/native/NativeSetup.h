#pragma once

#include "platform/Engine.h"

#include <string>
#include <vector>

namespace orchard {

// Connects an engine to this machine: the log to stderr, resources from the assets folder,
// the system's local time, and the player's saved preferences in the data folder (chosen from
// the command-line arguments and the environment). False, with a log line, when the
// preferences cannot be opened; the engine then keeps its in-memory store.
bool setUpNativeEngine(Engine& engine, const std::vector<std::string>& args);

} // namespace orchard
