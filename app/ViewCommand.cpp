// The view subcommand. The window lives in a program of its own,
// inkpeek-viewer, so that the toolkit and its many libraries load only when
// a window is wanted, never for render, thumbnail and the rest.

#include "Command.h"
#include "Commands.h"
#include "ProgramLocation.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

int runView(const std::string& input, const std::string& comparedWith)
{
    const std::string program = viewerProgram();
    if (program.empty())
        return fail("cannot start the viewer: inkpeek-viewer is neither beside this program nor in ../libexec/inkpeek");
    const char* arguments[]
        = { "inkpeek-viewer", input.c_str(), comparedWith.empty() ? nullptr : comparedWith.c_str(), nullptr };
    execv(program.c_str(), const_cast<char* const*>(arguments));
    return fail("cannot start the viewer \u201C" + program + "\u201D: " + std::strerror(errno));
}

} // namespace

Command addViewCommand(CLI::App& app)
{
    auto input = std::make_shared<std::string>();
    auto comparedWith = std::make_shared<std::string>();
    auto* command = app.add_subcommand("view", "Show the preview of FILE in a window that follows the file");
    command->add_option("FILE", *input, "The file to preview (a path or a file:// URI)")->required();
    command->add_option("B", *comparedWith, "Show the comparison of FILE (as A) with this file instead");
    return { command, [=] { return runView(*input, *comparedWith); } };
}
