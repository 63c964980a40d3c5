#include "Commands.h"

#include "AtomicFile.h"
#include "DumpJson.h"
#include "Preview.h"

#include "loading/loadDocument.h"
#include "model/QLDocumentError.h"
#include "platform/io/FileReadError.h"
#include "platform/view/TreeListing.h"
#include "ui/SummaryLine.h"

#include <cstdio>
#include <iostream>
#include <optional>

namespace {

// Reports the error when there is no preview.
std::unique_ptr<PreviewViewController> preparePreviewOrFail(const std::string& input, PreviewSize size)
{
    std::string error;
    auto controller = preparePreview(input, size, error);
    if (!controller)
        fail(error);
    return controller;
}

// The display model, or nothing after reporting why not.
std::optional<QLDocument> load(const std::string& input)
{
    const auto url = platform::FileURL::fromArgument(input);
    if (!url) {
        fail("The address \u201C" + input + "\u201D does not name a local file.");
        return std::nullopt;
    }
    try {
        return loadDocument(*url);
    } catch (const QLDocumentError& error) {
        fail(error.errorDescription());
    } catch (const platform::FileReadError& error) {
        fail(error.message());
    }
    return std::nullopt;
}

int printOut(const std::string& text)
{
    std::cout << text << std::flush;
    return std::cout ? 0 : fail("cannot write to standard output");
}

} // namespace

int fail(const std::string& message)
{
    std::cerr << "inkpeek: " << message << std::endl;
    return 1;
}

int runRender(const RenderRequest& request)
{
    platform::Appearance::setCurrent(request.appearance);
    const ImageSettings settings { request.format, request.size, request.scale, request.appearance };
    std::string error;
    const auto bytes = renderPreviewImage(request.input, settings, error);
    if (!bytes)
        return fail(error);
    if (const std::string writeError = writeFileAtomically(request.output, *bytes); !writeError.empty())
        return fail(writeError);
    return 0;
}

int runInfo(const std::string& input)
{
    const auto document = load(input);
    if (!document)
        return 1;
    return printOut(document->name() + "\n" + makeSummaryLine(*document) + "\n");
}

int runDump(const std::string& input)
{
    const auto document = load(input);
    if (!document)
        return 1;
    return printOut(dumpDocumentJson(*document) + "\n");
}

int runTree(const std::string& input, PreviewSize size)
{
    auto controller = preparePreviewOrFail(input, size);
    if (!controller)
        return 1;
    return printOut(platform::treeListing(controller->view()));
}
