// inkpeek: previews of printer-calibration files on the command line.
//
// This is the program's front: it links no drawing library. The commands that
// only read a file run here, and start about as fast as a process can. Every
// other command line (the commands that draw, help, usage errors) is handed
// whole to inkpeek-draw, the full program of main.cpp, which loads Cairo,
// Pango and their libraries. So a new command that draws is registered in
// main.cpp alone; a new command that draws nothing is one more line in
// `readingCommands` below (and in main.cpp, so that help lists it).

#include "Command.h"
#include "ProgramLocation.h"
#include "ReadingCommands.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

#ifndef INKPEEK_DRAW_FROM_BINDIR
#define INKPEEK_DRAW_FROM_BINDIR "../libexec/inkpeek/inkpeek-draw"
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

const ReadingCommand* readingCommand(std::string_view name)
{
    for (const auto& command : readingCommands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}


int runReadingCommand(const ReadingCommand& reading, int argc, char** argv)
{
    CLI::App app { "", "inkpeek" };
    app.require_subcommand(1);
    const Command command = reading.add(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help exits 0; every usage error exits 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    return command.run();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2) {
        if (const ReadingCommand* reading = readingCommand(argv[1]))
            return runReadingCommand(*reading, argc, argv);
    }
    const std::string program = companionProgram("inkpeek-draw", INKPEEK_DRAW_FROM_BINDIR);
    if (program.empty())
        return fail("cannot start the drawing program: inkpeek-draw is neither beside this program nor in ../libexec/inkpeek");
    execv(program.c_str(), argv);
    return fail("cannot start \u201C" + program + "\u201D: " + std::strerror(errno));
}
