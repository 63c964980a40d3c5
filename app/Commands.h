#pragma once

#include "platform/graphics/Appearance.h"
#include "platform/graphics/Canvas.h"
#include "ReadingCommands.h"

#include <string>

// The programs' jobs, each returning the process exit status. Failures print
// one line on stderr ("inkpeek: " and the message) and return 1; nothing is
// written to stdout then.

struct PreviewSize {
    double width = 760;
    double height = 540;
};

struct RenderRequest {
    std::string input;
    std::string output;
    platform::ImageFormat format = platform::ImageFormat::png;
    PreviewSize size;
    double scale = 2;
    platform::Appearance::Mode appearance = platform::Appearance::Mode::light;
};

int runRender(const RenderRequest& request);
int runTree(const std::string& input, PreviewSize size);
