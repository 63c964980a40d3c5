#pragma once

#include <CLI/CLI.hpp>

#include <functional>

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

Command addRenderCommand(CLI::App& app);
Command addInfoCommand(CLI::App& app);
Command addDumpCommand(CLI::App& app);
Command addTreeCommand(CLI::App& app);
Command addViewCommand(CLI::App& app);

// Many files at once: a contact sheet.
Command addSheetCommand(CLI::App& app);
