#pragma once

#include "model/QLQuadFile.h"

#include <span>
#include <vector>

// How steep the input remap may be, as a multiple of the identity's slope.
// Steeper, it would jump over inputs and drop what the inks do there (an
// ink's peak); flatter, it would print a range of tones with one value.
struct QLSlopeLimits {
    double least = 0.1;
    double most = 6;
};

// The limits a wedge supports. C's slope is the line's pace over the
// response's slope. A steep C is only as sound as the response's slope
// where it is small; read over a few steps, that slope is uncertain by
// about the scatter over the root of the spacing. A flat C answers a steep
// response, and no flatter than the steepest fall between two steps calls
// for: steeper stretches between them are the model's reading, not seen.
// `scatter` in L*, `pace` the line's L* per %, `spacing` the steps' mean
// spacing in %, `steepest` the steepest fall between neighbouring
// (smoothed) steps in L* per %.
QLSlopeLimits slopeLimitsFor(double scatter, double pace, double spacing, double steepest);

// The monotone input remap C that carries `response` (L* at evenly spaced
// inputs from 0 to 100 %, darkening) onto the straight line from `start`
// to `end` (L*), with C(0) = 0, C(100) = 100 and C' within `limits`; at the
// same inputs. The response is made non-increasing first: no remap can undo
// a reversal. It need not reach the line's ends: a reversal at either end
// leaves it short.
std::vector<double> correctionFor(
    std::span<const double> response, double start, double end, QLSlopeLimits limits);

// C's increments brought within `limits` (at evenly spaced inputs) with its
// ends kept: what is cut from the steep parts is given to the rest.
std::vector<double> limitSlope(std::span<const double> correction, QLSlopeLimits limits);

// Every curve of `quad` read through `correction` (C at the .quad's 256
// inputs): new(x) = old(C(x)), rounded to whole values. The ends stay, and
// so does each ink's largest value: where C passes over an ink's peak
// between two inputs, the nearer input takes it.
QLQuadFile applyCorrection(const QLQuadFile& quad, std::span<const double> correction);
