#pragma once

#include "model/QLMeasurementFile.h"

#include "measurement/CgatsSheet.h"

#include <cstddef>
#include <string_view>

// The longest text that parseMeasurementFile reads; a measurement file of ten
// thousand spectral patches is a few megabytes.
inline constexpr std::size_t kMaximumMeasurementBytes = kMaximumCgatsBytes;

// The measurement file in `text` (UTF-8). The colour of a patch is its
// LAB_L, LAB_A, LAB_B; else its XYZ_X, XYZ_Y, XYZ_Z (0 to 1 or 0 to 100) as
// L*a*b* D50; else its spectrum under D50 with the 2° observer; a file that
// states another illuminant or observer gives its spectra first. A display's
// colours, and absolute XYZ, are relative to its white; a target without
// measurements (or an Argyll target file, CTI1 or CTI2) gets approximate
// colours of its device values. Throws QLDocumentError notAMeasurementFile
// when the text has not the structure of CGATS text, a value it needs is not
// a number, or no row could be read; measurementTooLarge past one of the
// reader's limits; spectraTooNarrow when the only colours are spectra that
// span too little; noMeasuredColors when the file holds neither colours nor
// device values. Text longer than kMaximumMeasurementBytes is the caller's
// to refuse before reading it.
QLMeasurementFile parseMeasurementFile(std::string_view text);

// Whether the file's XYZ were absolute and are shown relative to its white.
bool isShownRelativeToWhite(const QLMeasurementFile& file);
