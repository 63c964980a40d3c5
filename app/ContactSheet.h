#pragma once

#include "BatchInputs.h"
#include "Progress.h"

#include "platform/graphics/Geometry.h"

#include <string>
#include <vector>

enum class Paper { a4, letter };

struct SheetRequest {
    std::vector<std::string> inputs;
    // SHEET.pdf, or SHEET.png for SHEET-1.png, SHEET-2.png, …
    std::string output;
    Paper paper = Paper::a4;
    int columns = 3;
    // Pixels per point of PNG pages.
    double scale = 2;
    Recursion recursion = Recursion::no;
    Quiet quiet = Quiet::no;
};

// Where things go on every page of a sheet, in points, origin top-left.
struct SheetGeometry {
    platform::Size page;
    int columns = 1;
    int rows = 1;
    // The preview of the cell in the top-left corner; the others follow at
    // `step` apart.
    platform::Rect firstPreview;
    platform::Size step;
    // Below each preview: the file's name, then its summary line.
    double captionGap = 0;
    double nameHeight = 0;
    double summaryHeight = 0;
    // The page number's line.
    platform::Rect footer;

    int cellsPerPage() const { return columns * rows; }
    platform::Rect previewFrame(int slot) const;
};

// Previews in the proportion of the default preview, as many rows as fit.
SheetGeometry makeSheetGeometry(Paper paper, int columns);

// Draws the sheet; 1 if any file could not be previewed or the sheet not
// written.
int runSheet(const SheetRequest& request);
