#pragma once

#include "Commands.h"

#include "extension/PreviewViewController.h"

#include <memory>
#include <optional>
#include <string>

// The preview of `input` as the host shows it: the controller asked for it
// in a root view of `size`, laid out. Nothing on failure, with the error's
// user-visible message in `error`.
std::unique_ptr<PreviewViewController> preparePreview(const std::string& input, PreviewSize size, std::string& error);

// How a preview becomes an image file; the same for one file or many.
struct ImageSettings {
    platform::ImageFormat format = platform::ImageFormat::png;
    PreviewSize size;
    double scale = 2;
    platform::Appearance::Mode appearance = platform::Appearance::Mode::light;
};

// The image file's bytes, or nothing with the message in `error`.
std::optional<std::string> renderPreviewImage(const std::string& input, const ImageSettings& settings, std::string& error);
