#pragma once

#include <optional>
#include <string>

// Opens a window that shows the preview of `input` (a path or a file:// URI)
// and keeps it live until the user closes it; returns the exit status. Only
// this starts the toolkit, so the other commands never need a display.
//
// Test hooks, read from the environment: INKPEEK_VIEW_SNAPSHOT names a PNG
// that receives the window's picture after each drawing (replaced whole);
// INKPEEK_VIEW_FRAME_LOG names a file that receives, for each drawing, the
// microseconds since the window opened and those the drawing took.
// With `comparedWith`, it shows the comparison of `input` (A) and that file
// (B) and follows both.
int runViewer(const std::string& input, const std::optional<std::string>& comparedWith = std::nullopt);
