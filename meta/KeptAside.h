#pragma once

#include "platform/PrefsStore.h"

#include <string>
#include <string_view>

namespace orchard {

class Log;

// Moves a stored value the game cannot use (text or number, as it is) out of the way under the
// first free key of `key` + "Unreadable", "Unreadable2", "Unreadable3", ..., so that no earlier
// copy is overwritten, and logs why, where it went and what the game does instead. The key is left
// holding `emptied`, a value of the type it should hold that reads as nothing stored.
void keepAside(PrefsStore& prefs, const Log& log, std::string_view key, const std::string& why,
               const std::string& instead, const PrefsStore::Value& emptied);

} // namespace orchard
