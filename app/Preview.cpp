/*
 * Loads a file into a preview controller at a given size and, for images, renders the controller's
 * view tree to bytes. Both ways go through preparePreview, so an image has the same layout as a
 * prepared preview of that size.
 */
#include "Preview.h"

#include "platform/view/Render.h"

std::unique_ptr<PreviewViewController> preparePreview(const std::string& input, PreviewSize size, std::string& error)
{
    auto controller = std::make_unique<PreviewViewController>();
    controller->view().setFrame({ 0, 0, size.width, size.height });
    std::optional<platform::HostError> reported;
    controller->preparePreviewOfFile(input, [&](std::optional<platform::HostError> host) { reported = host; });
    // Read straight after the call, so this relies on preparePreviewOfFile calling its handler
    // before it returns.
    if (reported) {
        error = reported->description;
        return nullptr;
    }
    controller->view().layout();
    return controller;
}

std::optional<std::string> renderPreviewImage(const std::string& input, const ImageSettings& settings, std::string& error)
{
    const auto controller = preparePreview(input, settings.size, error);
    if (!controller)
        return std::nullopt;
    const auto& appearance = platform::Appearance::forMode(settings.appearance);
    const platform::RenderOptions options { settings.format, settings.scale, settings.appearance,
        appearance.color(platform::SemanticColor::windowBackground) };
    auto bytes = platform::renderViewTree(controller->view(), options);
    if (!bytes)
        error = "could not draw the preview at this size";
    return bytes;
}
