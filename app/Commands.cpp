#include "Commands.h"

#include "AtomicFile.h"

#include "extension/PreviewViewController.h"
#include "platform/view/Render.h"
#include "platform/view/TreeListing.h"

#include <cstdio>
#include <optional>

namespace {

// Asks the controller for the preview in a root view of `size`, as the host
// does, and lays it out. Nothing on failure, after reporting it.
std::optional<PreviewViewController> preparePreview(const std::string& input, PreviewSize size)
{
    std::optional<PreviewViewController> controller(std::in_place);
    controller->view().setFrame({ 0, 0, size.width, size.height });
    std::optional<platform::HostError> error;
    controller->preparePreviewOfFile(input, [&](std::optional<platform::HostError> reported) { error = reported; });
    if (error) {
        fail(error->description);
        return std::nullopt;
    }
    controller->view().layout();
    return controller;
}

} // namespace

int runRender(const RenderRequest& request)
{
    platform::Appearance::setCurrent(request.appearance);
    auto controller = preparePreview(request.input, request.size);
    if (!controller)
        return 1;
    const auto& appearance = platform::Appearance::forMode(request.appearance);
    const platform::RenderOptions options { request.format, request.scale, request.appearance,
        appearance.color(platform::SemanticColor::windowBackground) };
    const auto bytes = platform::renderViewTree(controller->view(), options);
    if (!bytes)
        return fail("could not draw the preview at this size");
    if (const std::string error = writeFileAtomically(request.output, *bytes); !error.empty())
        return fail(error);
    return 0;
}

int runTree(const std::string& input, PreviewSize size)
{
    auto controller = preparePreview(input, size);
    if (!controller)
        return 1;
    return printOut(platform::treeListing(controller->view()));
}
