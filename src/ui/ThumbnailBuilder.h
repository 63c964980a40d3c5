#pragma once

#include "model/QLDocument.h"
#include "platform/view/View.h"

#include <memory>

// The side of a thumbnail, in points: a thumbnail of N pixels is drawn at
// N / thumbnailSide pixels per point.
inline constexpr double thumbnailSide = 128;

// The picture a file manager shows for a document: the main picture of its
// preview (the curve graph, the ramps or the 3D plot) filling a light card,
// without text, which would be too small to read. The view is laid out,
// thumbnailSide points square. A document without data shows the empty
// picture of its kind.
std::unique_ptr<platform::View> makeThumbnailView(const QLDocument& document);
