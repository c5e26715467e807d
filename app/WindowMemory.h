#pragma once

#include "app/WindowPlacement.h"

#include <optional>

namespace orchard {

class Log;
class PrefsStore;

// The window's last place and size, kept in the player's preferences between launches. A place or
// size farther out than any display is refused, with a line in the log.
std::optional<ScreenRect> lastWindow(const PrefsStore& prefs, const Log& log);
void rememberWindow(PrefsStore& prefs, const ScreenRect& window);

} // namespace orchard
