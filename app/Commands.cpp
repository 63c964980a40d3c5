/*
 * Runs the jobs that work on a single file, drawing it to an image or listing its view tree. Each
 * has its whole result in hand before writing any of it, so a failed preview leaves the output
 * untouched.
 */
#include "Commands.h"

#include "AtomicFile.h"
#include "Preview.h"

#include "platform/view/TreeListing.h"

#include <cstdio>
#include <optional>

namespace {

// Reports the error when there is no preview.
std::unique_ptr<PreviewViewController> preparePreviewOrFail(const std::string& input, PreviewSize size)
{
    // The status from fail is dropped here; a caller that gets null returns 1 itself and must not
    // report the error again.
    std::string error;
    auto controller = preparePreview(input, size, error);
    if (!controller)
        fail(error);
    return controller;
}

} // namespace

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

int runTree(const std::string& input, PreviewSize size)
{
    auto controller = preparePreviewOrFail(input, size);
    if (!controller)
        return 1;
    return printOut(platform::treeListing(controller->view()));
}
