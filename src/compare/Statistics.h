#pragma once

#include <cstddef>
#include <span>

// The index of the value of largest magnitude (|v|) or largest value, the
// first if several (values within a relative 1e-9 count as equal). A NaN
// never counts as largest; 0 when all are NaN.
std::size_t indexOfLargestMagnitude(std::span<const double> values);
std::size_t indexOfLargest(std::span<const double> values);

// The arithmetic mean of |v|, and of v. Values must not be empty.
double meanAbsolute(std::span<const double> values);
double mean(std::span<const double> values);

// The nearest-rank 95th percentile: the value at rank ⌈0.95·n⌉ (counting
// from 1) of the values sorted ascending, NaN after every number. Values must
// not be empty.
double nearestRank95thPercentile(std::span<const double> values);
