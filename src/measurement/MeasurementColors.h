#pragma once

#include "measurement/MeasurementFields.h"
#include "model/QLMeasurementFile.h"
#include "platform/colormath/XyzToLab.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

using MeasurementProperties = std::vector<std::pair<std::string, std::string>>;

// The illuminant and observer that a file says its colours are for.
struct Viewing {
    std::string illuminant = "D50";
    int observer = 2;

    bool isD50TwoDegree() const { return illuminant == "D50" && observer == 2; }
    // "D65, 10°".
    std::string description() const;
};

// From OBSERVER, OBSERVER_ANGLE, ILLUMINANT, WEIGHTING_FUNCTION
// ("OBSERVER, 10 degree") and MEASUREMENT_SOURCE ("Illumination=D65
// ObserverAngle=10°"); D50 and 2° where the file says nothing.
Viewing viewingOf(const MeasurementProperties& properties);

// Whether the file measures a display (DEVICE_CLASS "DISPLAY").
bool isDisplayFile(const MeasurementProperties& properties);

// The device channels a target's patches are drawn from, as positions in a
// patch's device values.
struct DeviceChannels {
    enum class Kind { none, rgb, cmyk, gray, inks };
    Kind kind = Kind::none;
    // R, G, B; C, M, Y and K where there is one; the gray; every ink.
    std::vector<std::size_t> channels;
};

// `deviceColumns` are the fields that isDeviceField accepts, in file order.
DeviceChannels deviceChannelsOf(const std::vector<std::string>& fields, const std::vector<std::size_t>& deviceColumns);

struct ColorInputs {
    QLColorSource source = QLColorSource::lab;
    bool display = false;
    DeviceChannels channels;
    // For spectra: what a perfect white gives, and whether the values are
    // percentages.
    platform::colormath::XyzValue spectralWhite;
    bool spectraInPercent = false;
    // For XYZ: on the 0 to 1 scale, not 0 to 100.
    bool xyzOnUnitScale = false;
    // For XYZ: in absolute units (cd/m²), shown relative to the white as a
    // display's are.
    bool absoluteXyz = false;
    // The file's device fields, which `channels` count in.
    std::span<const std::string> deviceFields {};
};

// Sets each patch's L*a*b* from `colors` (per patch: its L*a*b*, its XYZ or
// its integrated spectrum, as the source says) or from its device values.
void fillPatchColors(const ColorInputs& inputs, std::span<const std::array<double, 3>> colors,
    std::vector<QLMeasurementPatch>& patches);

// Whether the spectral values are percentages: as the file states (a
// SPECTRAL_PCT or SPECTRAL_DEC field, the SPECTRAL_NORM keyword), else as
// the share of its `values` that are `above` 1.5 says.
bool spectraInPercent(const MeasurementProperties& properties, SpectralScale stated, std::size_t values, std::size_t above);

// Whether XYZ values are on the 0 to 1 scale rather than 0 to 100.
bool xyzOnUnitScale(const MeasurementProperties& properties, std::span<const std::array<double, 3>> xyz);

// Whether XYZ values are absolute (a display's, in cd/m²): a Y above 105,
// past any white on the 0 to 100 scale.
bool isAbsoluteXyz(std::span<const std::array<double, 3>> xyz);
