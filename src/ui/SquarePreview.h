#pragma once

#include "model/QLDocument.h"
#include "platform/view/View.h"

#include <memory>

// Thumbnails of at least this many pixels are what file managers show as the
// preview of a selected file (GNOME Files' x-large size, Dolphin's
// information panel, Thunar's preview pane): they show the preview itself,
// with its text, rather than the bare picture of the small sizes.
inline constexpr int squarePreviewMinimumPixels = 400;

// The side of such a thumbnail, in points: a thumbnail of N pixels is drawn
// at N / squarePreviewSide pixels per point, so that the preview's text is
// about its own size at 512 pixels.
inline constexpr double squarePreviewSide = 480;

// The whole preview of `document` (title, summary line, the pictures with
// their legends and figures) laid out in a square on the thumbnails' light
// card; laid out, squarePreviewSide points square.
std::unique_ptr<platform::View> makeSquarePreviewView(const QLDocument& document);
