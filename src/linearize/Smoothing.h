#pragma once

// The numerical steps of fitting a measured response: how much it scatters,
// smoothing it by as much as that, and making it monotone.

#include <span>
#include <vector>

// The standard deviation of the noise on `y` over `x` (ascending, distinct),
// from how far each point departs from the chord of its two neighbours: a
// smooth response departs little, noise by sqrt(1 + α² + β²) of its own
// size. The median of those departures keeps a few real bends from counting
// as noise. Zero for fewer than three points.
double estimateScatter(std::span<const double> x, std::span<const double> y);

// `y` over `x` (ascending, distinct) smoothed by a penalty on its second
// derivative, as much as minimises the expected error against the true
// curve for noise of `scatter`: the residual sum plus 2σ² times the
// smoother's degrees of freedom (Mallows' Cp). `y` unchanged when `scatter`
// is zero or there are fewer than three points.
std::vector<double> smoothByRisk(std::span<const double> x, std::span<const double> y, double scatter);

// The non-increasing sequence nearest `y` in least squares (pool adjacent
// violators).
std::vector<double> nonIncreasing(std::span<const double> y);

// `y` over ascending `x` at `at`, read linearly between the points and held
// at the end values beyond them.
double interpolate(std::span<const double> x, std::span<const double> y, double at);
