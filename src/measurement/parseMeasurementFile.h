#pragma once

#include "model/QLMeasurementFile.h"

#include "platform/cgats/CgatsTable.h"

#include <cstddef>
#include <string_view>

// The longest text that parseMeasurementFile reads; a measurement file of ten
// thousand spectral patches is a few megabytes.
inline constexpr std::size_t kMaximumMeasurementBytes = platform::cgats::kMaximumTextBytes;

// The measurement file in `text` (UTF-8), read by LittleCMS's CGATS / IT8
// parser. The colour of a patch is its LAB_L, LAB_A, LAB_B, else its XYZ_X,
// XYZ_Y, XYZ_Z (0 to 100) as L*a*b* D50. Throws QLDocumentError
// notAMeasurementFile when the parser refuses the text or a value it needs is
// missing or not a number, noMeasuredColors when the file has neither set of
// fields. Text longer than kMaximumMeasurementBytes is the caller's to refuse.
QLMeasurementFile parseMeasurementFile(std::string_view text);

// Whether a field holds a device value that printed the patch (RGB_R,
// CMYK_K, CMY_C, GRAY, 6CLR_1, ...). Case-insensitive, as the format's names are.
bool isDeviceField(std::string_view field);
