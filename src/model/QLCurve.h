#pragma once

#include <vector>

// A curve as stored in its file: unscaled values, one per input step.
using QLCurve = std::vector<double>;
