#pragma once

#include "platform/graphics/Color.h"

#include <cstddef>
#include <string_view>

// The colour of an ink by its name: the name is normalised (normalizeInkName)
// and looked up in the palette's table; a name not in it gives black.
platform::Color inkColor(std::string_view name);

// The colour for a channel without a name, by its position (cycling every 14).
platform::Color fallbackInkColor(size_t position);
