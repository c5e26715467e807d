#pragma once

namespace orchard {

// How long the special pieces' powers take, in seconds.

// Between two cells of a travelling sweep.
inline constexpr float sweepStep = 0.1f;
// Between two steps of a diamond wave.
inline constexpr float waveStep = 0.05f;
// How long a special piece just made by a match stays out of the next match.
inline constexpr float justMadeLockTime = 0.3f;
// Until the cells round a bomb go, and the swapped pair of a bomb with a bomb or two line pieces.
inline constexpr float blastDelay = 0.1f;
// How long two swapped bombs pulse before they go, after their first blast.
inline constexpr float doubleBombFuse = 2.1f;
// Between two swapped bombs' first blast and their after-blasts where they then stand.
inline constexpr double doubleBombAfterBlast = 2.0;
// How long a five's flight takes to reach a fruit it sweeps; the fruit goes as it lands.
inline constexpr float fiveFlightTime = 1.5f;
// Between two fruits a five's sweep takes.
inline constexpr double fiveSweepStep = 0.05;
// Before the sweep of a five that a match or a blast set off.
inline constexpr float setOffFiveDelay = 2.f;
// Before the sweep of a five swapped with a fruit.
inline constexpr float swappedFiveDelay = 1.f;
// Between two fruits a five swapped with a line piece turns into line pieces.
inline constexpr double lineConversionStep = 0.2;
// Between the last conversion and the first converted line piece firing.
inline constexpr float convertedLinesDelay = 1.5f;
// The shortest and longest gap between two converted line pieces firing.
inline constexpr float convertedLineGapMin = 0.5f;
inline constexpr float convertedLineGapMax = 1.5f;
// Between a five swapped with a bomb starting its first sweep and drawing its second colour.
inline constexpr double fiveBombSecondSweep = 2.0;
// Before the second sweep of a five swapped with a bomb.
inline constexpr float fiveBombSecondSweepDelay = 2.f;
// Until the five swapped with a bomb goes itself, from its second sweep's start.
inline constexpr float fiveBombFiveLifetime = 4.f;

} // namespace orchard
