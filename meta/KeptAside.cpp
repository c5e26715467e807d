#include "meta/KeptAside.h"

#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace orchard {

namespace {

std::string freeAsideKey(const PrefsStore& prefs, std::string_view key) {
    const std::string base = std::string(key) + "Unreadable";
    std::string aside = base;
    for (int copy = 2; prefs.hasKey(aside); ++copy) {
        aside = base + std::to_string(copy);
    }
    return aside;
}

} // namespace

void keepAside(PrefsStore& prefs, const Log& log, std::string_view key, const std::string& why,
               const std::string& instead) {
    const std::string aside = freeAsideKey(prefs, key);
    if (prefs.holdsInt(key)) {
        prefs.setInt(aside, prefs.getInt(key));
    } else {
        prefs.setString(aside, prefs.getString(key));
    }
    prefs.deleteKey(key);
    log.write(std::string(key) + " unreadable (" + why + "), kept under " + aside + "; " + instead);
}

} // namespace orchard
