// The commands that read a file and draw nothing. They link no drawing
// library, so that the program that runs them starts fast.

#include "Command.h"
#include "ReadingCommands.h"

#include "DumpJson.h"

#include "loading/loadDocument.h"
#include "model/QLDocumentError.h"
#include "platform/io/FileReadError.h"
#include "ui/SummaryLine.h"

#include <iostream>
#include <memory>
#include <optional>

namespace {

// The display model, or nothing after reporting why not.
std::optional<QLDocument> load(const std::string& input)
{
    const auto url = platform::FileURL::fromArgument(input);
    if (!url) {
        fail("The address \u201C" + input + "\u201D does not name a local file.");
        return std::nullopt;
    }
    // Only these two kinds of exception become a message here; others pass on to the caller.
    try {
        return loadDocument(*url);
    } catch (const QLDocumentError& error) {
        // The status that fail() returns is dropped, since callers see the empty result and return
        // 1 themselves.
        fail(error.errorDescription());
    } catch (const platform::FileReadError& error) {
        fail(error.message());
    }
    return std::nullopt;
}

} // namespace

// Returns the status as well as printing, so that a command can report and leave in one statement.
int fail(const std::string& message)
{
    std::cerr << "inkpeek: " << message << std::endl;
    return 1;
}

int printOut(const std::string& text)
{
    // The flush has to come before the test: without it the text could still sit in the buffer,
    // and a full disk would go unnoticed with status 0.
    std::cout << text << std::flush;
    return std::cout ? 0 : fail("cannot write to standard output");
}

int runInfo(const std::string& input)
{
    const auto document = load(input);
    // load() has already printed the reason, so a second message here would only repeat it.
    if (!document)
        return 1;
    return printOut(document->name() + "\n" + makeSummaryLine(*document) + "\n");
}

int runDump(const std::string& input)
{
    const auto document = load(input);
    if (!document)
        return 1;
    return printOut(dumpDocumentJson(*document) + "\n");
}

// The string is shared because parsing fills it after this function has returned, and the returned
// lambda reads it later still.
Command addInfoCommand(CLI::App& app)
{
    auto input = std::make_shared<std::string>();
    auto* command = app.add_subcommand("info", "Print the preview's title and summary line");
    command->add_option("FILE", *input, "The file to read (a path or a file:// URI)")->required();
    return { command, [=] { return runInfo(*input); } };
}

Command addDumpCommand(CLI::App& app)
{
    auto input = std::make_shared<std::string>();
    auto* command = app.add_subcommand("dump", "Print the display model as JSON");
    command->add_option("FILE", *input, "The file to read (a path or a file:// URI)")->required();
    // The lambda holds the pointer, not the text, so it sees the path that was parsed and not the
    // empty string of this moment.
    return { command, [=] { return runDump(*input); } };
}
