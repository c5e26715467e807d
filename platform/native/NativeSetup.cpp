#include "platform/native/NativeSetup.h"

#include "platform/native/DataDir.h"
#include "platform/native/DesktopUrlOpener.h"
#include "platform/native/FileResources.h"
#include "platform/native/SqlitePrefs.h"
#include "platform/native/SystemDateTime.h"

#include <cstdio>

namespace orchard {

bool setUpNativeEngine(Engine& engine, const std::vector<std::string>& args) {
    engine.log().setSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    });
    engine.setResourceSource(std::make_unique<FileResourceSource>(defaultAssetsFolder()));
    engine.setDateTime(std::make_unique<SystemDateTime>());
    engine.setUrlOpener(std::make_unique<DesktopUrlOpener>(engine.log()));
    auto prefs = SqlitePrefs::open(prefsFilePath(resolveDataDir(args)), engine.log());
    if (!prefs) {
        engine.log().write("Playing without saved progress: " + prefs.error());
        return false;
    }
    engine.setPrefs(std::move(prefs.value()));
    return true;
}

} // namespace orchard
