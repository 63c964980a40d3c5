/*
 * Each lookup starts from the folder behind /proc/self/exe, so neither the working directory nor
 * PATH matters; companionProgram returns the first candidate that the user may execute.
 */
#include "ProgramLocation.h"

#include <climits>
#include <unistd.h>

#ifndef INKPEEK_VIEWER_FROM_BINDIR
#define INKPEEK_VIEWER_FROM_BINDIR "../libexec/inkpeek/inkpeek-viewer"
#endif

std::string programFolder()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    // readlink adds no terminator and cuts a long path silently, so a completely filled buffer
    // counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof self)
        return {};
    const std::string path(self, static_cast<size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

std::string companionProgram(const std::string& name, const std::string& installedFromBinFolder)
{
    const std::string folder = programFolder();
    if (folder.empty())
        return {};
    for (const std::string& relative : { name, installedFromBinFolder }) {
        std::string candidate = folder + relative;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::string viewerProgram() { return companionProgram("inkpeek-viewer", INKPEEK_VIEWER_FROM_BINDIR); }
