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
               const std::string& instead, const PrefsStore::Value& emptied) {
    const std::string aside = freeAsideKey(prefs, key);
    const PrefsStore::Value held =
        prefs.holdsInt(key) ? PrefsStore::Value(prefs.getInt(key)) : PrefsStore::Value(prefs.getString(key));
    // The copy and the emptied key in one write: a game ended between them would find the value
    // again on its next start and keep a second copy of it.
    prefs.setValues({{aside, held}, {std::string(key), emptied}});
    log.write(std::string(key) + " unreadable (" + why + "), kept under " + aside + "; " + instead);
}

} // namespace orchard
