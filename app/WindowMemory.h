#pragma once

#include "app/WindowPlacement.h"

#include <optional>

namespace orchard {

class PrefsStore;

// The window's last place and size, kept in the player's preferences between launches.
std::optional<ScreenRect> lastWindow(const PrefsStore& prefs);
void rememberWindow(PrefsStore& prefs, const ScreenRect& window);

} // namespace orchard
