#pragma once

#include "model/QLLab.h"

// The CIEDE2000 colour difference (ΔE00) between two L*a*b* colours, with the
// parametric factors kL = kC = kH = 1. Symmetric in its arguments.
double deltaE2000(const QLLab& first, const QLLab& second);
