/*
 * Draws a contact sheet: a grid of previews with captions, spread over as many pages as the files
 * need, as one PDF or as a PNG per page. runSheet collects the inputs, fixes the geometry once and
 * picks the output; both outputs share drawPages, which prepares, draws and drops one cell at a
 * time. The outputs differ only in the two callbacks that supply a canvas and finish a page. A
 * file that fails gets its error drawn in its cell and the sheet goes on, while a failed canvas or
 * write ends the run. Either way the exit status is 1.
 */
#include "ContactSheet.h"

#include "AtomicFile.h"
#include "Commands.h"
#include "Preview.h"

#include "loading/loadDocument.h"
#include "model/QLDocumentError.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/io/FileReadError.h"
#include "platform/io/RuntimeLibrary.h"
#include "platform/view/Label.h"
#include "platform/view/Render.h"
#include "ui/SummaryLine.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

namespace {

using platform::Rect;
using platform::Size;

// ISO 216 A4 is 210 × 297 mm; US Letter 8.5 × 11 inches.
constexpr Size a4Page { 210 / 25.4 * 72, 297 / 25.4 * 72 };
// Sizes are in points, 72 to the inch: Letter is 612 × 792 and A4 about 595.3 × 841.9.
constexpr Size letterPage { 8.5 * 72, 11 * 72 };
constexpr double pageMargin = 36;
constexpr double columnGap = 14;
constexpr double rowGap = 12;
constexpr double footerHeight = 18;
constexpr platform::Font nameFont { .size = 8, .weight = platform::FontWeight::semibold };
constexpr platform::Font summaryFont { .size = 6.5 };
constexpr platform::Font errorFont { .size = 7 };
constexpr platform::Font footerFont { .size = 7, .tabularDigits = true };

// What one cell shows.
struct Cell {
    std::string name;
    std::string summary;
    // Null when the file cannot be previewed. This pointer, not `error`, is what drawCell and
    // drawPages test, and `error` then holds the text to show.
    std::unique_ptr<PreviewViewController> preview;
    std::string error;
};

// Turns two kinds of load failure into text. Other exceptions leave this function, and prepareCell
// catches two more of them.
std::optional<std::string> summaryOf(const std::string& input, std::string& error)
{
    const auto url = platform::FileURL::fromArgument(input);
    if (!url)
        return std::nullopt;
    try {
        return makeSummaryLine(loadDocument(*url));
    } catch (const QLDocumentError& refused) {
        error = refused.errorDescription();
    } catch (const platform::FileReadError& unread) {
        error = unread.message();
    }
    return std::nullopt;
}

// Keeps the preview only if the summary could be made as well, so a cell is either complete or
// counted as failed.
Cell prepareCell(const BatchFile& file)
{
    Cell cell { file.name, {}, nullptr, {} };
    try {
        // Keep this size in step with the proportion used in makeSheetGeometry: drawCell scales
        // width and height separately to fill the frame, so a mismatch would stretch the picture.
        cell.preview = preparePreview(file.input, { 760, 540 }, cell.error);
        if (cell.preview) {
            if (auto summary = summaryOf(file.input, cell.error))
                cell.summary = std::move(*summary);
            else
                cell.preview.reset();
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory costs this file its preview, not the whole sheet.
        cell.preview.reset();
        cell.error = "not enough memory to draw the preview";
    } catch (const platform::LibraryLoadError& error) {
        cell.preview.reset();
        cell.error = error.message();
    }
    return cell;
}

// The frame is in page points, so call this only when no cell's translation and scale are in
// effect.
void drawLabel(platform::CairoGraphicsContext& context, std::string text, platform::Font font,
    platform::SemanticColor color, Rect frame)
{
    platform::Label label(std::move(text), font, color);
    label.setFrame(frame);
    platform::drawViewTree(label, context);
}

// The words of `text` in lines no wider than `width`, at most `maxLines`,
// the last cut short when more remain.
std::vector<std::string> wrapWords(const std::string& text, const platform::Font& font, double width, int maxLines)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The first word of a line is taken whatever its width. A word too wide for any line so
        // gets one to itself, and the loop always moves on.
        if (line.empty() || platform::measureText(candidate, font).width <= width) {
            line = candidate;
            continue;
        }
        if (static_cast<int>(lines.size()) == maxLines - 1) {
            // The last permitted line takes all the remaining text at once and may be far wider
            // than `width`; nothing is cut here. `start` can lie one past the end after the final
            // word, where substr would throw, hence the min.
            line = candidate + " " + text.substr(std::min(start, text.size()));
            break;
        }
        lines.push_back(line);
        line = word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void drawCell(platform::CairoGraphicsContext& context, const SheetGeometry& geometry, int slot, const Cell& cell)
{
    const Rect frame = geometry.previewFrame(slot);
    const auto& appearance = context.appearance();
    if (cell.preview) {
        const Rect root = cell.preview->view().frame();
        // Translation comes first so that it is in page points; the scale then maps the view's own
        // size onto the frame. A view 760 wide in a frame of about 165 points is drawn at roughly
        // 0.22. The clip precedes the background and the view so that neither spills into
        // neighbouring cells, and restore() brings back page coordinates for the border and
        // captions.
        context.save();
        context.translate(frame.minX(), frame.minY());
        context.scale(frame.width() / root.width(), frame.height() / root.height());
        context.clipRect(root);
        context.paint(appearance.color(platform::SemanticColor::windowBackground));
        platform::drawViewTree(cell.preview->view(), context);
        context.restore();
    } else {
        const double lineHeight = std::ceil(platform::lineHeight(errorFont));
        const double inset = 8;
        const auto lines = wrapWords(cell.error, errorFont, frame.width() - 2 * inset, 4);
        // Centres the block of lines: three lines of 9 points start 13.5 points above the middle.
        double y = frame.midY() - lineHeight * static_cast<double>(lines.size()) / 2;
        for (const std::string& line : lines) {
            drawLabel(context, line, errorFont, platform::SemanticColor::secondaryLabel,
                { frame.minX() + inset, y, frame.width() - 2 * inset, lineHeight });
            y += lineHeight;
        }
    }
    // A stroke lies half on each side of its path, so moving the path in by 0.25 keeps the 0.5
    // point line wholly inside the frame.
    context.stroke(platform::Path::rect({ frame.minX() + 0.25, frame.minY() + 0.25, frame.width() - 0.5, frame.height() - 0.5 }),
        appearance.color(platform::SemanticColor::separator), { .lineWidth = 0.5 });
    const double nameTop = frame.maxY() + geometry.captionGap;
    drawLabel(context, cell.name, nameFont, platform::SemanticColor::label,
        { frame.minX(), nameTop, frame.width(), geometry.nameHeight });
    drawLabel(context, cell.preview ? cell.summary : "Cannot be previewed", summaryFont,
        platform::SemanticColor::secondaryLabel,
        { frame.minX(), nameTop + geometry.nameHeight, frame.width(), geometry.summaryHeight });
}

void drawFooter(platform::CairoGraphicsContext& context, const SheetGeometry& geometry, int page, int pageCount)
{
    const std::string text = "Page " + std::to_string(page) + " of " + std::to_string(pageCount);
    // Rounded up so that the label is not narrower than its text.
    const double width = std::ceil(platform::measureText(text, footerFont).width);
    const Rect footer = geometry.footer;
    drawLabel(context, text, footerFont, platform::SemanticColor::tertiaryLabel,
        { footer.midX() - width / 2, footer.minY(), width, footer.height() });
}

// Puts the page number before the extension: "sheet.png" gives "sheet-2.png" for page 2. The name
// must contain a dot, which holds because runSheet takes the PNG path only for names ending in
// ".png".
std::string pagePath(const std::string& output, int page)
{
    const auto dot = output.rfind('.');
    return output.substr(0, dot) + "-" + std::to_string(page) + output.substr(dot);
}

bool endsWithPng(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    // Upper case counts too, so "SHEET.PNG" is a PNG. The cast is needed because tolower is
    // undefined for negative char values other than EOF.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

// Draws every page through `canvasForPage`, which gives the canvas to draw
// page n (from 1) on; `endPage` takes it when drawn. False when drawing or
// writing failed, after reporting it.
template <class BeginPage, class EndPage>
bool drawPages(const std::vector<BatchFile>& files, const SheetGeometry& geometry, Progress& progress, bool& anyFailed,
    BeginPage beginPage, EndPage endPage)
{
    const int perPage = geometry.cellsPerPage();
    // Division rounded up: 13 files at 12 a page give (13 + 11) / 12 = 2 pages. With no files
    // there is still one page, which carries just the footer.
    const int pageCount = std::max(1, static_cast<int>((files.size() + static_cast<std::size_t>(perPage) - 1) / static_cast<std::size_t>(perPage)));
    for (int page = 1; page <= pageCount; ++page) {
        platform::Canvas* canvas = beginPage(page);
        if (!canvas) {
            progress.reportError("could not draw the sheet");
            return false;
        }
        for (int slot = 0; slot < perPage; ++slot) {
            const std::size_t index = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(perPage) + static_cast<std::size_t>(slot);
            if (index >= files.size())
                break;
            // The cell lives for one turn of the loop, so only one preview is held in memory
            // however many files there are.
            const Cell cell = prepareCell(files[index]);
            if (!cell.preview) {
                // Recorded for the exit status; the cell is still drawn, with the error in place
                // of the picture.
                anyFailed = true;
                progress.reportError(files[index].shownName + ": " + cell.error);
            }
            drawCell(canvas->context(), geometry, slot, cell);
            progress.fileDone();
        }
        drawFooter(canvas->context(), geometry, page, pageCount);
        // The callback has already reported its own failure, so nothing is added here.
        if (!endPage(page, pageCount))
            return false;
    }
    return true;
}

} // namespace

Rect SheetGeometry::previewFrame(int slot) const
{
    // Slots run along each row, then down: with 3 columns, slot 4 is column 1 of row 1, both
    // counted from 0.
    const int column = slot % columns, row = slot / columns;
    return { firstPreview.minX() + column * step.width, firstPreview.minY() + row * step.height, firstPreview.width(),
        firstPreview.height() };
}

SheetGeometry makeSheetGeometry(Paper paper, int columns)
{
    SheetGeometry geometry;
    geometry.page = paper == Paper::letter ? letterPage : a4Page;
    geometry.columns = std::max(1, columns);
    geometry.captionGap = 4;
    geometry.nameHeight = std::ceil(platform::lineHeight(nameFont));
    geometry.summaryHeight = std::ceil(platform::lineHeight(summaryFont));
    const double width = geometry.page.width - 2 * pageMargin;
    // On A4 with 3 columns, 523.3 points less two gaps of 14 leave about 165.1 for each preview,
    // and so a height of about 117.3.
    const double previewWidth = (width - (geometry.columns - 1) * columnGap) / geometry.columns;
    const double previewHeight = previewWidth * 540 / 760;
    const double cellHeight = previewHeight + geometry.captionGap + geometry.nameHeight + geometry.summaryHeight;
    const double height = geometry.page.height - 2 * pageMargin - footerHeight;
    // The last row needs no gap below it, so one gap is added to the height before dividing. At
    // least one row is kept, since cellsPerPage() is a divisor in drawPages and must not be zero.
    geometry.rows = std::max(1, static_cast<int>(std::floor((height + rowGap) / (cellHeight + rowGap))));
    geometry.firstPreview = { pageMargin, pageMargin, previewWidth, previewHeight };
    geometry.step = { previewWidth + columnGap, cellHeight + rowGap };
    // The first 6 points of the footer strip stay empty to part the page number from the last row.
    geometry.footer = { pageMargin, geometry.page.height - pageMargin - footerHeight + 6, width, footerHeight - 6 };
    return geometry;
}

namespace {

// Borrows nearly everything by reference from runSheet, so it must not outlive that call.
struct SheetRun {
    const SheetRequest& request;
    const std::vector<BatchFile>& files;
    SheetGeometry geometry;
    const platform::Appearance& appearance;
    platform::Color background;
    Progress& progress;
    bool anyFailed = false;
};

// One PNG per page, each written as soon as it is drawn.
bool writePngPages(SheetRun& run)
{
    // Declared outside the callbacks because one creates the canvas and the other finishes it.
    // Each new page replaces, and so frees, the canvas before it.
    std::unique_ptr<platform::Canvas> canvas;
    return drawPages(
        run.files, run.geometry, run.progress, run.anyFailed,
        [&](int) {
            canvas = platform::Canvas::create(
                { platform::ImageFormat::png, run.geometry.page, run.request.scale, run.background }, run.appearance);
            return canvas.get();
        },
        [&](int page, int) {
            const auto bytes = canvas->finish();
            // Pages already written stay on disk if a later one fails.
            const std::string error
                = bytes ? writeFileAtomically(pagePath(run.request.output, page), *bytes) : "could not draw the sheet";
            if (!error.empty())
                run.progress.reportError(error);
            return error.empty();
        });
}

// The document goes straight to its file as it is drawn, so that memory
// does not grow with the number of pages.
bool writePdf(SheetRun& run)
{
    // Must be declared before the canvas, whose callback refers to it: locals are destroyed in
    // reverse order, so the writer outlives the canvas.
    AtomicFileWriter writer(run.request.output);
    if (!writer.error().empty()) {
        run.progress.reportError(writer.error());
        return false;
    }
    std::unique_ptr<platform::Canvas> canvas = platform::Canvas::create(
        { platform::ImageFormat::pdf, run.geometry.page, 1, run.background,
            [&](std::string_view bytes) { return writer.write(bytes); } },
        run.appearance);
    return drawPages(
        run.files, run.geometry, run.progress, run.anyFailed,
        [&](int page) {
            // Moves on from the page just drawn, so it is skipped for the first. All pages share
            // this one canvas.
            if (canvas && page > 1)
                canvas->showPage();
            return canvas.get();
        },
        [&](int page, int pageCount) {
            if (page < pageCount)
                return true;
            // The order matters: finish() may still send bytes to the writer, and commit() runs
            // only if it succeeded. A write error is reported in preference to the general
            // message.
            const bool finished = canvas->finish() && writer.commit();
            if (!finished)
                run.progress.reportError(writer.error().empty() ? "could not draw the sheet" : writer.error());
            return finished;
        });
}

} // namespace

int runSheet(const SheetRequest& request)
{
    const BatchInputs inputs = collectBatchInputs(request.inputs, request.recursion);
    // If every input failed to be collected, the run goes on: it reports the errors, writes a page
    // without cells and returns 1.
    if (inputs.files.empty() && inputs.errors.empty())
        return fail("no files to preview");
    // Sheets are for paper: always the light appearance on white.
    const auto mode = platform::Appearance::Mode::light;
    platform::Appearance::setCurrent(mode);
    const auto& appearance = platform::Appearance::forMode(mode);
    Progress progress(inputs.files.size(), request.quiet);
    SheetRun run { request, inputs.files, makeSheetGeometry(request.paper, request.columns), appearance,
        appearance.color(platform::SemanticColor::textBackground), progress, !inputs.errors.empty() };
    for (const std::string& error : inputs.errors)
        progress.reportError(error);
    // Any name that does not end in ".png" gets a PDF.
    const bool written = endsWithPng(request.output) ? writePngPages(run) : writePdf(run);
    progress.finish();
    return written && !run.anyFailed ? 0 : 1;
}
