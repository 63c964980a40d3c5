// The thumbnailer of the desktop's file managers: they run
// "inkpeek thumbnail -s SIZE URI OUTPUT" and show the PNG, or the file
// type's icon when the exit status is not 0.

#include "ThumbnailCommand.h"

#include "AtomicFile.h"
#include "Commands.h"

#include "loading/loadDocument.h"
#include "model/QLDocumentError.h"
#include "platform/io/FileReadError.h"
#include "platform/view/Render.h"
#include "ui/SquarePreview.h"
#include "ui/ThumbnailBuilder.h"

#include <cctype>
#include <memory>
#include <optional>

namespace {

// "scheme://..." with a scheme of a letter, then letters, digits, "+", "-"
// or ".". File managers hand over such URIs for files they reach through
// other schemes (sftp://, smb://, trash://); read as a relative path, one
// would name the wrong file, so it is never taken for a path.
bool hasURIScheme(std::string_view argument)
{
    const auto colon = argument.find("://");
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(argument[0])))
        return false;
    for (const char c : argument.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

std::optional<platform::FileURL> localFile(const std::string& argument)
{
    if (hasURIScheme(argument))
        return platform::FileURL::fromURI(argument);
    return platform::FileURL::fromArgument(argument);
}

} // namespace

int runThumbnail(const ThumbnailRequest& request)
{
    const auto url = localFile(request.input);
    if (!url)
        return fail("The address \u201C" + request.input + "\u201D does not name a local file.");
    // Large thumbnails are the preview a file manager shows of a selected
    // file: the preview itself. Small ones show the bare picture, whose text
    // would be too small to read, and need no text libraries.
    const bool showsPreview = request.size >= squarePreviewMinimumPixels;
    std::unique_ptr<platform::View> thumbnail;
    try {
        const QLDocument document = loadDocument(*url);
        thumbnail = showsPreview ? makeSquarePreviewView(document) : makeThumbnailView(document);
    } catch (const QLDocumentError& error) {
        return fail(error.errorDescription());
    } catch (const platform::FileReadError& error) {
        return fail(error.message());
    }
    // Transparent outside the card's rounded corners; always the light card,
    // whatever the desktop's appearance, as paper is light.
    const double side = showsPreview ? squarePreviewSide : thumbnailSide;
    // The small picture's lines are too few pixels for finer antialiasing to show.
    const platform::RenderOptions options { .format = platform::ImageFormat::png, .scale = request.size / side,
        .appearance = platform::Appearance::Mode::light, .background = platform::Color { 0, 0, 0, 0 },
        .coarseAntialias = !showsPreview };
    const auto bytes = platform::renderViewTree(*thumbnail, options);
    if (!bytes)
        return fail("could not draw the thumbnail");
    if (const std::string error = writeFileInPlace(request.output, *bytes); !error.empty())
        return fail(error);
    return 0;
}

Command addThumbnailCommand(CLI::App& app)
{
    auto request = std::make_shared<ThumbnailRequest>();
    auto* command = app.add_subcommand("thumbnail", "Write a file manager's thumbnail of INPUT to the PNG OUTPUT");
    command->add_option("-s,--size", request->size, "The thumbnail's side in pixels, 16 to 2048")
        ->capture_default_str()
        ->option_text("SIZE")
        ->check(CLI::Range(minimumThumbnailSize, maximumThumbnailSize));
    command->add_option("INPUT", request->input, "The file (a path or a file:// URI)")->required();
    command->add_option("OUTPUT", request->output, "The PNG to write")->required();
    return { command, [=] { return runThumbnail(*request); } };
}
