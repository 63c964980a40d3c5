#pragma once

#include "model/QLQuadFile.h"

#include <string_view>

// Reads the text of a QuadToneRIP .quad file. Throws
// QLDocumentError::notAQuadFile when the text has no usable curve.
QLQuadFile parseQuadFile(std::string_view text);
