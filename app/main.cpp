// inkpeek: previews of printer-calibration files on the command line.
//
// One program for every command. The drawing libraries (Cairo, Pango and
// their dozens of dependencies) load when a command first draws, so a command
// that only reads a file starts about as fast as a process can; for those
// commands only their own command line is built.

#include "Command.h"
#include "Commands.h"
#include "ThumbnailCommand.h"
#include "OutOfMemory.h"
#include "Usage.h"

#include "ReadingCommands.h"

#include "platform/io/RuntimeLibrary.h"
#include "platform/io/HeapSetup.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

#ifndef INKPEEK_VERSION
#define INKPEEK_VERSION "unknown"
#endif

namespace {

struct ReadingCommand {
    std::string_view name;
    Command (*add)(CLI::App&);
};

constexpr ReadingCommand readingCommands[] = {
    { "info", addInfoCommand },
    { "dump", addDumpCommand },
};

// Parses the command line and runs the command it names.
int parseAndRun(CLI::App& app, const std::vector<Command>& commands, int argc, char** argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help exits 0; every usage error exits 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    for (const auto& command : commands) {
        if (!*command.definition)
            continue;
        // A command that cannot load the drawing libraries fails as on any
        // other error; what it had begun to write is removed on the way.
        try {
            return command.run();
        } catch (const platform::LibraryLoadError& error) {
            return fail(error.message());
        } catch (const std::bad_alloc&) {
            // Unwound to here, so that what the command had begun to write
            // is removed on the way.
            return fail("not enough memory");
        }
    }
    return 2;
}

// A drawing command leaves the fonts, Cairo's and Pango's caches and the heap
// to the system instead of freeing them piece by piece on the way out, as
// compilers do: it took a millisecond of every render. Everything a command
// writes is complete before it returns. The sanitizer builds free it all, so
// that a leak still shows: there the status is returned from main.
int exitWithoutTeardown(int status)
{
#ifndef INKPEEK_FREE_AT_EXIT
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    endOnOutOfMemory("inkpeek");
    if (argc >= 2) {
        for (const auto& reading : readingCommands) {
            if (reading.name != argv[1])
                continue;
            CLI::App app { "", "inkpeek" };
            useReadableHelp(app);
            app.require_subcommand(1);
            const std::vector<Command> commands { reading.add(app) };
            return parseAndRun(app, commands, argc, argv);
        }
    }
    // A drawing allocates and frees megabytes in small pieces.
    platform::setUpHeapForDrawing();

    CLI::App app { "Previews printer-calibration files: KVR ink profiles (.kvr), KVR ink components (.kvrc), "
                   "QuadToneRIP curves (.quad), VLP linearization processes (.vlp), VRX profiles (.vrx) "
                   "and CGATS / IT8 measurement files (.cgats, .it8, .cie, .ti1, .ti2, .ti3, .txt).",
        "inkpeek" };
    useReadableHelp(app);
    app.require_subcommand(1);
    app.set_version_flag("--version", "inkpeek " INKPEEK_VERSION, "Print the name and version and exit");

    const std::vector<Command> commands {
        addRenderCommand(app),
        addInfoCommand(app),
        addDumpCommand(app),
        addTreeCommand(app),
        addThumbnailCommand(app),
        addViewCommand(app),
        addCompareCommand(app),
        addLinearizeCommand(app),
        addSheetCommand(app),
    };

    for (const auto& command : commands)
        command.definition->group("Commands");

    if (argc == 1) {
        printUsage(commands, std::cerr);
        return 2;
    }
    return exitWithoutTeardown(parseAndRun(app, commands, argc, argv));
}
