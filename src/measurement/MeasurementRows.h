#pragma once

#include "measurement/CgatsSheet.h"
#include "measurement/MeasurementFields.h"
#include "measurement/WavelengthBands.h"
#include "model/QLMeasurementFile.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the rows are read for: the colour source chosen for the file, the
// columns, and how its numbers are written.
struct RowSource {
    QLColorSource source = QLColorSource::lab;
    const MeasurementColumns* columns = nullptr;
    // The weights of the spectral fields, where the field list names the
    // wavelengths; the pairs layout weighs each set by its own.
    const SpectralWeights* weights = nullptr;
    SpectrumKind spectrumKind = SpectrumKind::reflectance;
    bool decimalComma = false;
};

// What one set gave before the file-wide choices (the scale, the white)
// are made: its L*a*b*, its XYZ or its integrated spectrum.
struct RawPatch {
    QLMeasurementPatch patch;
    std::array<double, 3> color {};
};

struct ReadRows {
    std::vector<RawPatch> patches;
    // The sets the data has, those left out too.
    std::size_t sets = 0;
    // Spectral values read, and how many of them exceed 1.5: a reflectance
    // as a fraction does that only where a patch fluoresces.
    std::size_t spectralValues = 0;
    std::size_t spectralValuesAbove = 0;
    // The pairs layout: the wavelengths of a set left out for spanning too
    // little, first and last.
    std::optional<std::array<int, 2>> narrowSpectrum;
};

// Reads the sheet's data sets. A set is a row, or consecutive rows whose
// cells together complete the field list exactly. A set of the wrong length
// or without a value it needs (empty, "-" or NaN) is left out with a note;
// a value that is not a number is damage (QLDocumentError
// notAMeasurementFile).
ReadRows readMeasurementRows(const CgatsSheet& sheet, const RowSource& source, std::vector<std::string>& notes);

// Whether the sheet's number cells write decimal commas: one of them does,
// and none writes a decimal point. Text cells (names, ids) are not asked.
bool writesDecimalCommas(const CgatsSheet& sheet, const std::vector<std::size_t>& numberColumns);
