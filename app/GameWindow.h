#pragma once

#include "app/AppOptions.h"

namespace orchard {

// Plays in a window: a fixed 60 Hz step fed from real time, drawing every frame, until closed.
// Returns the process exit status (2 when no window can be opened).
int playInWindow(const AppOptions& options);

// Renders frames without a window and writes the last one as a PNG. Returns the exit status.
int renderScreenshot(const AppOptions& options);

} // namespace orchard
