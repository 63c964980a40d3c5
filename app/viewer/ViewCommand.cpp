// The view subcommand: the preview in a window of its own.

#include "Command.h"
#include "ViewerWindow.h"

#include <memory>

Command addViewCommand(CLI::App& app)
{
    auto input = std::make_shared<std::string>();
    auto* command = app.add_subcommand("view", "Show the preview of FILE in a window that follows the file");
    command->add_option("FILE", *input, "The file to preview (a path or a file:// URI)")->required();
    return { command, [=] { return runViewer(*input); } };
}
