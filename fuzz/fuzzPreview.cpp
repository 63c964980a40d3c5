// The whole preview of whatever loads: the controller builds it in a root
// view, lays it out and draws it onto an image surface in memory. The first
// byte picks the kind of file, the appearance and the root's size; the rest
// is the file.

#include "ScratchFile.h"

#include "extension/PreviewViewController.h"
#include "platform/graphics/Canvas.h"
#include "platform/view/Render.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::array<const char*, 6> kExtensions { "kvr", "kvrc", "quad", "vlp", "vrx", "cgats" };
// The usual preview, a cramped one and a tall narrow one.
constexpr std::array<platform::Size, 3> kSizes { { { 760, 540 }, { 60, 40 }, { 300, 1200 } } };

ScratchFile& scratchFor(std::size_t kind)
{
    static std::array<std::unique_ptr<ScratchFile>, kExtensions.size()> files;
    if (!files[kind])
        files[kind] = std::make_unique<ScratchFile>(kExtensions[kind]);
    return *files[kind];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    const std::size_t kind = choice % kExtensions.size();
    const auto mode = (choice / kExtensions.size()) % 2 ? platform::Appearance::Mode::dark
                                                        : platform::Appearance::Mode::light;
    const platform::Size rootSize = kSizes[(choice / (kExtensions.size() * 2)) % kSizes.size()];

    ScratchFile& file = scratchFor(kind);
    file.write(data + 1, size - 1);

    platform::Appearance::setCurrent(mode);
    PreviewViewController controller;
    controller.view().setFrame({ 0, 0, rootSize.width, rootSize.height });
    int calls = 0;
    bool failed = false;
    controller.preparePreviewOfFile(file.path(), [&](std::optional<platform::HostError> error) {
        ++calls;
        failed = error.has_value();
        if (error && error->description.empty()) {
            std::fputs("refused with an empty message\n", stderr);
            std::abort();
        }
    });
    if (calls != 1) {
        std::fputs("the completion was not called exactly once\n", stderr);
        std::abort();
    }
    if (failed)
        return 0;
    controller.view().layout();

    const platform::CanvasOptions options { platform::ImageFormat::png, rootSize, 1, { 1, 1, 1, 1 } };
    auto canvas = platform::Canvas::create(options, platform::Appearance::forMode(mode));
    if (!canvas) {
        std::fputs("no canvas for the root's size\n", stderr);
        std::abort();
    }
    platform::drawViewTree(controller.view(), canvas->context());
    return 0;
}
