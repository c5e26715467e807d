#pragma once

#include "platform/Engine.h"

#include <string>
#include <vector>

namespace orchard {

// How the player's preferences reach their file: each change in it before the call that made it
// returns, or written by a thread of its own so that no frame waits for the disk (the window).
enum class PrefsWrites { atOnce, queued };

// Connects an engine to this machine: the log to stderr, resources from the assets folder,
// the system's local time, and the player's saved preferences in the data folder (chosen from
// the command-line arguments and the environment). Empty when the preferences opened; otherwise
// why not, also logged, and the engine keeps its in-memory store.
std::string setUpNativeEngine(Engine& engine, const std::vector<std::string>& args,
                              PrefsWrites writes = PrefsWrites::atOnce);

} // namespace orchard
