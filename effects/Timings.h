#pragma once

#include "platform/Vec.h"

namespace orchard {

// How long the board's effects and texts take, in seconds.

// How long each effect stays before it is removed; the others remove themselves.
// The glow where a five goes off, while the five gathers its sweep.
inline constexpr double fiveGlowLifetime = 2.0;
// A bomb's blast.
inline constexpr double bombLifetime = 0.5;
// The blast of a bomb swapped with a line piece.
inline constexpr double bombLineLifetime = 1.0;
// The flash of a fruit turned into a special.
inline constexpr double conversionLifetime = 0.8;
// A five's flight to a fruit it sweeps, its pop on the fruit included.
inline constexpr double fiveFlightLifetime = 2.0;

// How long one cell of a line power's beam stays lit once the front has passed it, and the
// share of that spent flashing before it fades.
inline constexpr float beamCellTime = 0.45f;
inline constexpr float beamFlashShare = 0.2f;
// The beam's front fades out on the last cell.
inline constexpr float beamFrontFadeTime = 0.15f;
// Each half of the swell of an effect that throbs while it lasts.
inline constexpr float burstThrobTime = 0.3f;
// A five's flight pops on the fruit it lands on, swelling by this share as it fades.
inline constexpr float flightPopTime = 0.3f;
inline constexpr float flightPopScale = 1.8f;

// The view shakes briefly on a bomb and harder on two specials swapped together: how far (world
// units) and how long.
inline constexpr Vec3 blastShake{0.12f, 0.12f, 0.f};
inline constexpr float blastShakeTime = 0.3f;
inline constexpr Vec3 combinedShake{0.2f, 0.2f, 0.f};
inline constexpr float combinedShakeTime = 0.45f;
inline constexpr int shakeJumps = 8;

// Each half of the swell a bomb or a five gives before its blast.
inline constexpr float pulseTime = 0.5f;

// The basket source swells by this share of its own size as an earned basket lands.
inline constexpr float sourcePunch = 0.65f;
inline constexpr float sourcePunchTime = 0.7f;

// The combo banner is this share larger for every match of the chain past the second, up to the
// largest chain counted.
inline constexpr float comboGrowthPerMatch = 0.1f;
inline constexpr int comboGrowthLongest = 6;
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
