#pragma once

namespace orchard {

// How long the board's effects and texts take, in seconds.

// How long each effect stays before it is removed; the others remove themselves.
// A line piece's arrow.
inline constexpr double arrowLifetime = 2.0;
// The glow where a five goes off.
inline constexpr double fiveGlowLifetime = 2.0;
// A bomb's blast.
inline constexpr double bombLifetime = 0.5;
// The blast of a bomb swapped with a line piece.
inline constexpr double bombLineLifetime = 1.0;
// The flash of a fruit turned into a special.
inline constexpr double conversionLifetime = 2.0;
// A five's flight to a fruit it sweeps.
inline constexpr double fiveFlightLifetime = 2.0;

// Each half of the swell a bomb or a five gives before its blast.
inline constexpr float pulseTime = 0.5f;

// The basket source swells by this share of its own size as an earned basket lands.
inline constexpr float sourcePunch = 0.65f;
inline constexpr float sourcePunchTime = 0.7f;

// The combo banner grows past its size, then settles back to it.
inline constexpr float comboGrowTime = 0.5f;
inline constexpr float comboSettleTime = 0.5f;
// How long the settled banner stays before it goes.
inline constexpr double comboHoldTime = 1.0;
// How long a cell's score stays up.
inline constexpr double cellScoreTime = 0.7;
// The "no more moves" notice grows to twice its size.
inline constexpr float noMoreMovesGrowTime = 0.5f;

} // namespace orchard
