#pragma once

#include <string>

// The folder that holds the running program (from /proc/self/exe), with a
// trailing slash; empty when the kernel does not tell.
std::string programFolder();

// A program of ours named `name`: beside this one in a build folder, else at
// `installedFromBinFolder` relative to this one's folder, as the install put
// it. Empty when neither is there.
std::string companionProgram(const std::string& name, const std::string& installedFromBinFolder);

// The window's program for `inkpeek view`: beside this one in a build folder,
// else at the same place relative to this one as the install put it
// (../libexec/inkpeek/inkpeek-viewer), so that one build works under /usr,
// /usr/local or a staging folder. Empty when neither is there.
std::string viewerProgram();
