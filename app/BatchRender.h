#pragma once

#include "BatchInputs.h"
#include "Preview.h"
#include "Progress.h"

#include <string>
#include <vector>

struct BatchRenderRequest {
    std::vector<std::string> inputs;
    // Made when missing.
    std::string outputFolder;
    ImageSettings settings;
    Recursion recursion = Recursion::no;
    unsigned workers = 1;
    Quiet quiet = Quiet::no;
};

// Renders every file into the output folder, one image each named after it,
// on a pool of workers. A file that fails is reported on its own line and
// the rest go on; the status is 1 if any failed. Colliding output names are
// refused before anything is drawn.
int runBatchRender(const BatchRenderRequest& request);

// The extension of an image file of `format`, with its dot.
std::string imageSuffix(platform::ImageFormat format);
