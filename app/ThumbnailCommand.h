#pragma once

#include "Command.h"

#include <string>

// A thumbnail as a file manager asks for one: INPUT a path or a file:// URI,
// OUTPUT the PNG to write, whose sides are `size` pixels.
struct ThumbnailRequest {
    std::string input;
    std::string output;
    int size = 256;
};

inline constexpr int minimumThumbnailSize = 16;
inline constexpr int maximumThumbnailSize = 2048;

int runThumbnail(const ThumbnailRequest& request);

Command addThumbnailCommand(CLI::App& app);
