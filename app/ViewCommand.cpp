// The view subcommand. The window lives in a program of its own,
// inkpeek-viewer, so that the toolkit and its many libraries load only when
// a window is wanted, never for render, thumbnail and the rest.

#include "Command.h"
#include "Commands.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

#ifndef INKPEEK_VIEWER_FALLBACK
#define INKPEEK_VIEWER_FALLBACK "/usr/libexec/inkpeek/inkpeek-viewer"
#endif

namespace {

// Beside this program (a build folder), else where it was installed.
std::string viewerProgram()
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string path(self, static_cast<size_t>(length));
        path = path.substr(0, path.rfind('/') + 1) + "inkpeek-viewer";
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return INKPEEK_VIEWER_FALLBACK;
}

int runView(const std::string& input, const std::string& comparedWith)
{
    const std::string program = viewerProgram();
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
