#pragma once

// Libraries that a command loads when it first needs them rather than at
// the program's start: the commands that only read a file never pay for
// them. A system without one (a broken installation) ends the process with
// exit status 1 and one line on stderr, before anything is written.

namespace platform {

// The library of the shared object `soname`; `role` names it in the message
// ("drawing" makes "cannot load the drawing library: …").
void* openRuntimeLibrary(const char* soname, const char* role);

// The address of `name` in `library` or in a library it depends on.
void* runtimeSymbol(void* library, const char* name, const char* role);

} // namespace platform
