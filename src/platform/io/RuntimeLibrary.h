#pragma once

// Libraries that a command loads when it first needs them rather than at
// the program's start: the commands that only read a file never pay for
// them. A system without one (a broken installation) ends the process with
// exit status 1 and one line on stderr, before anything is written.

namespace platform {

// The library of the shared object `soname`; `role` names it in the message
// ("drawing" makes "cannot load the drawing library: …").
void* openRuntimeLibrary(const char* soname, const char* role);

// Whether the shared object `soname` is already loaded in this process.
bool isRuntimeLibraryLoaded(const char* soname);

// The address of `name` in `library` or in a library it depends on.
void* runtimeSymbol(void* library, const char* name, const char* role);

} // namespace platform

// A table of functions loaded at run time is a struct with one member for
// each name of an X-macro list, of the function's own name and type:
//     struct Table { LIST(INKPEEK_RUNTIME_FUNCTION) };
#define INKPEEK_RUNTIME_FUNCTION(name) decltype(&::name) name = nullptr;

// Defines `const Table& accessor()`, the table filled once per process from
// the shared object `soname` (lookups there find its dependencies' functions
// too).
#define INKPEEK_DEFINE_RUNTIME_TABLE(Table, accessor, LIST, soname, role)                                             \
    const Table& accessor()                                                                                           \
    {                                                                                                                \
        static const Table loaded = [] {                                                                             \
            const char* const tableRole = role;                                                                      \
            void* library = ::platform::openRuntimeLibrary(soname, tableRole);                                       \
            Table table;                                                                                             \
            LIST(INKPEEK_RESOLVE_RUNTIME_FUNCTION)                                                                   \
            return table;                                                                                            \
        }();                                                                                                         \
        return loaded;                                                                                               \
    }
#define INKPEEK_RESOLVE_RUNTIME_FUNCTION(name)                                                                        \
    table.name = reinterpret_cast<decltype(&::name)>(::platform::runtimeSymbol(library, #name, tableRole));
