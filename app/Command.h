#pragma once

#include "platform/graphics/Canvas.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>

// One subcommand of the program: its command-line definition and the job it
// runs once the whole command line has parsed. Each lives in a file of its
// own and registers itself with the program's CLI::App.
struct Command {
    CLI::App* definition = nullptr;
    std::function<int()> run;
};

// Fails the parse with a usage error (exit status 2) when `text` is not
// "WIDTHxHEIGHT" with sides of 1 to 32767 points.
struct PreviewSize;
PreviewSize parsePreviewSize(const std::string& text, const std::string& option);

// Fills in and checks the picture settings of `request` from the text of
// --size and --appearance and the output's extension; a usage error if any
// is wrong. A given `format` stands in for the extension (a folder of
// images has none).
struct RenderRequest;
void completeRenderRequest(RenderRequest& request, const std::string& sizeText, const std::string& appearance,
    std::optional<platform::ImageFormat> format = std::nullopt);

Command addRenderCommand(CLI::App& app);
Command addInfoCommand(CLI::App& app);
Command addDumpCommand(CLI::App& app);
Command addTreeCommand(CLI::App& app);
Command addViewCommand(CLI::App& app);
Command addCompareCommand(CLI::App& app);
// The next curve file from a measured wedge.
Command addLinearizeCommand(CLI::App& app);

// Many files at once: a contact sheet.
Command addSheetCommand(CLI::App& app);
