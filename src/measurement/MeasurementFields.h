#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the fields of a measurement file's field list hold: the one place
// that tells an id from a device value, a colour, or a spectral value.
// Field names compare without regard to ASCII letter case, as the format's
// names do.

// Whether a field holds a device value that printed the patch (RGB_R,
// CMYK_K, CMY_C, GRAY, 6CLR_1, ...).
bool isDeviceField(std::string_view field);

// The wavelength in nm that a spectral field names: SPECTRAL_NM380,
// SPECTRAL_NM_380, SPECTRAL_380, SPEC_380, NM380 or NM_380.
std::optional<int> spectralWavelength(std::string_view field);

// How sure a file is about the scale of its spectral values.
enum class SpectralScale { unstated, fraction, percent };

// The columns a file's fields give each role.
struct MeasurementColumns {
    std::optional<std::size_t> id;
    std::vector<std::size_t> device;
    std::optional<std::array<std::size_t, 3>> lab;
    std::optional<std::array<std::size_t, 3>> xyz;
    // Spectral fields in ascending wavelength, each wavelength once.
    std::vector<std::size_t> spectral;
    std::vector<int> wavelengths;
    // The pairs layout: each set names its wavelengths itself, in
    // SPECTRAL_NM fields each followed by its value (SPECTRAL_VAL; or
    // SPECTRAL_PCT in percent, SPECTRAL_DEC as a fraction).
    std::vector<std::array<std::size_t, 2>> spectralPairs;
    SpectralScale pairScale = SpectralScale::unstated;

    bool hasSpectra() const { return !spectral.empty() || !spectralPairs.empty(); }
};

// The id is the first of SAMPLE_ID, SAMPLE_NAME and SAMPLE_LOC that the
// file has, underscores or none (SampleID, Sample_ID).
MeasurementColumns measurementColumns(const std::vector<std::string>& fields);
