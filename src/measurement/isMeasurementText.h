#pragma once

#include <string_view>

// Whether text of a .txt file is a measurement file: its first non-blank
// line begins with a CGATS or IT8 identifier ("CGATS.17", "IT8.7/2", "CTI3").
bool isMeasurementText(std::string_view bytes);
