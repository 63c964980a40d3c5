#pragma once

#include "BatchRender.h"

#include <CLI/CLI.hpp>

// The options of commands that take many files: -r and --quiet.
void addWalkOptions(CLI::App& command, Recursion& recursion, Quiet& quiet);

// -r, --quiet, -j and --format for `render`; returns the --format option,
// which sets request.settings.format.
CLI::Option* addBatchOptions(CLI::App& command, BatchRenderRequest& request);

// Whether `render` draws many files into a folder: more than one input, or
// an output that is a folder or ends in "/". One input and an output file
// is a single render, whatever the input is.
bool isBatchRender(const std::vector<std::string>& inputs, const std::string& output);

// Whether `output` is a folder, or ends in "/" so that it is made as one.
bool isFolderOrWillBe(const std::string& output);
