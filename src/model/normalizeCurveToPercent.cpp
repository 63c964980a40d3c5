#include "model/normalizeCurveToPercent.h"

#include <algorithm>

QLCurve normalizeCurveToPercent(const QLCurve& values)
{
    if (values.empty())
        return values;
    // The first value, replaced by every later one that is strictly greater:
    // a NaN never replaces it, and a NaN first value stays the maximum.
    double maximum = values.front();
    for (double value : values) {
        if (value > maximum)
            maximum = value;
    }
    if (!(maximum > 0))
        return values;
    if (maximum <= 1.5) {
        QLCurve scaled(values);
        std::transform(scaled.begin(), scaled.end(), scaled.begin(), [](double v) { return v * 100; });
        return scaled;
    }
    if (maximum <= 110)
        return values;
    QLCurve scaled(values);
    std::transform(scaled.begin(), scaled.end(), scaled.begin(), [](double v) { return v / 655.35; });
    return scaled;
}
