#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orchard {

// Reads one environment variable; null when it is not set. Injected so tests need not touch the
// real environment.
using EnvLookup = std::function<const char*(const char* name)>;

const char* systemEnv(const char* name);

// Where the game keeps its saved files; the first one set wins: `--data-dir DIR` or
// `--data-dir=DIR` in args, $ORCHARD_DATA_DIR, $XDG_DATA_HOME/orchard, $HOME/.local/share/orchard,
// else orchard in the working folder. Empty values count as unset, and so does a relative
// $XDG_DATA_HOME, as the XDG rules ask.
std::string resolveDataDir(const std::vector<std::string>& args, const EnvLookup& env = systemEnv);

// The preferences file inside the data folder.
std::string prefsFilePath(const std::string& dataDir);

} // namespace orchard
