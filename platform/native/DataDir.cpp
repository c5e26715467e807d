/*
 * Picks the folder for saved files and names the preferences file in it. The sources are tried in
 * turn and the first non-empty answer returns at once, so later ones are not even read. Only path
 * strings are built here; no folder is created or checked.
 */
#include "platform/native/DataDir.h"

#include <cstdlib>
#include <string_view>

namespace orchard {

namespace {

constexpr std::string_view dataDirFlag = "--data-dir";

// The last non-empty --data-dir wins, the way a later flag overrides one set earlier in an alias.
std::string dataDirFromArgs(const std::vector<std::string>& args) {
    std::string found;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        // The ++i consumes the value, so it is not examined as a flag itself. A bare flag at the
        // very end has no value to take and is skipped.
        if (arg == dataDirFlag && i + 1 < args.size()) {
            value = args[++i];
        } else if (arg.size() > dataDirFlag.size() && arg.substr(0, dataDirFlag.size()) == dataDirFlag &&
                   arg[dataDirFlag.size()] == '=') {
            value = arg.substr(dataDirFlag.size() + 1);
        }
        // An empty value, as in `--data-dir=`, leaves an earlier folder standing.
        if (!value.empty()) {
            found = value;
        }
    }
    return found;
}

// A null from the lookup becomes an empty string, so callers test unset and empty alike.
std::string envValue(const EnvLookup& env, const char* name) {
    const char* value = env(name);
    return value ? value : "";
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

} // namespace

const char* systemEnv(const char* name) {
    return std::getenv(name);
}

std::string resolveDataDir(const std::vector<std::string>& args, const EnvLookup& env) {
    if (std::string fromArgs = dataDirFromArgs(args); !fromArgs.empty()) {
        return fromArgs;
    }
    if (std::string fromEnv = envValue(env, "ORCHARD_DATA_DIR"); !fromEnv.empty()) {
        return fromEnv;
    }
    if (std::string xdgData = envValue(env, "XDG_DATA_HOME"); !xdgData.empty() && xdgData.front() == '/') {
        return joinPath(xdgData, "orchard");
    }
    if (std::string home = envValue(env, "HOME"); !home.empty()) {
        return joinPath(home, ".local/share/orchard");
    }
    return "orchard";
}

std::string prefsFilePath(const std::string& dataDir) {
    return joinPath(dataDir, "prefs.sqlite3");
}

} // namespace orchard
