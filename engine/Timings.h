#pragma once

namespace orchard {

// How long the board's own motions take, in seconds. The scene's speeds (GameManager's fields)
// are settings and stay there.

// How long a fruit takes to glide into its cell, whatever time its caller asked for: a swap or a
// fall step waits for its own time, and the glide is over before it.
inline constexpr float glideTime = 0.15f;
// Each half of the hinted fruit's swell from three quarters of its size to five quarters.
inline constexpr float hintSwellTime = 1.f;
// Each half of the hinted fruit's swing.
inline constexpr float hintSwingTime = 0.8f;
// How long a fruit thrown off the board spins.
inline constexpr float thrownFruitSpinTime = 1.5f;
// How long a fruit thrown off the board lives: by then it is far below the screen.
inline constexpr double thrownFruitLifetime = 3.0;

} // namespace orchard
