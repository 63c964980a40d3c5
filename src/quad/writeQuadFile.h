#pragma once

#include "model/QLQuadFile.h"

#include <span>
#include <string>

// The text of `quad` in the layout the QuadToneRIP driver reads: its header
// line, each of `comments` as a line of its own after "# ", then a block an
// ink, "# NAME curve" and its 256 values as whole numbers from 0 to 65535.
// Lines end in LF. The same curves and comments give the same bytes.
std::string writeQuadFile(const QLQuadFile& quad, std::span<const std::string> comments);
