#pragma once

#include "model/QLMeasurementFile.h"

#include <string_view>

// The plain table that linearization tools exchange: a header line
// "GRAY LAB_L LAB_A LAB_B" (LAB_A and LAB_B may be left out; tabs or spaces
// between), then one row of numbers a step, GRAY the input in % with 0 the
// paper. Known by this layout, whatever the file is called.

// Whether `text` has the table's layout: after a byte-order mark and blank
// lines the header, then a row of as many numbers.
bool isPlainTableText(std::string_view text);

// The table as a measurement file: GRAY as the device field, L*a*b* as the
// colours (a* and b* zero when left out). Throws QLDocumentError
// notAMeasurementFile when the text has not the layout or a cell is not a
// number; a row of the wrong length is left out with a note.
QLMeasurementFile parsePlainTable(std::string_view text);
