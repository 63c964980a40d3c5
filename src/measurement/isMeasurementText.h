#pragma once

#include <string_view>

// Whether text of a .txt or extensionless file is a measurement file: it has
// the structure of CGATS text, whatever its first line says, or the layout
// of the plain GRAY and L*a*b* table.
bool isMeasurementText(std::string_view bytes);
