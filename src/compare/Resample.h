#pragma once

#include "model/QLLab.h"

#include <cstddef>
#include <span>
#include <vector>

// `count` values (at least 2) read at evenly spaced positions from the first
// of `points` to the last (at least one point; point i of n sits at i/(n−1)),
// by linear interpolation between the two neighbours. A single point is read
// everywhere.
std::vector<double> resampleEvenly(std::span<const double> points, std::size_t count);
std::vector<QLLab> resampleEvenly(std::span<const QLLab> points, std::size_t count);
