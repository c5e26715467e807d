/*
 * Plugs this platform's services into an engine, then opens the saved preferences. The log sink is
 * set before the services so that what later steps report reaches stderr. Preferences come last,
 * and their failure is returned as text while the other services stay in place.
 */
#include "platform/native/NativeSetup.h"

#include "platform/native/DataDir.h"
#include "platform/native/DesktopUrlOpener.h"
#include "platform/native/FileResources.h"
#include "platform/native/QueuedPrefs.h"
#include "platform/native/SqlitePrefs.h"
#include "platform/native/SystemDateTime.h"

#include <csignal>
#include <cstdio>

namespace orchard {

namespace {

// Works for either store because both offer the same open(). setPrefs is reached only on success,
// so a failed open leaves the engine's current store untouched.
template <class Store> std::string openPrefs(Engine& engine, const std::string& filePath) {
    auto prefs = Store::open(filePath, engine.log());
    if (!prefs) {
        engine.log().write("Playing without saved progress: " + prefs.error());
        return prefs.error();
    }
    engine.setPrefs(std::move(prefs.value()));
    return {};
}

} // namespace

std::string setUpNativeEngine(Engine& engine, const std::vector<std::string>& args, PrefsWrites writes) {
    // Past a file size limit the system would end the game; ignored, the write fails with EFBIG
    // and is reported like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    engine.log().setSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    });
    engine.setResourceSource(std::make_unique<FileResourceSource>(defaultAssetsFolder()));
    engine.setDateTime(std::make_unique<SystemDateTime>());
    // The opener keeps a reference to the engine's log, so that log must outlive it.
    engine.setUrlOpener(std::make_unique<DesktopUrlOpener>(engine.log()));
    const std::string filePath = prefsFilePath(resolveDataDir(args));
    return writes == PrefsWrites::queued ? openPrefs<QueuedPrefs>(engine, filePath)
                                         : openPrefs<SqlitePrefs>(engine, filePath);
}

} // namespace orchard
