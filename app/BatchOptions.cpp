/*
 * Defines the options shared by commands that take many files, and decides whether a render is a
 * batch. The options write straight into the caller's objects through references, so those objects
 * must outlive the parse.
 */
#include "BatchOptions.h"

#include "WorkerPool.h"

#include <map>
#include <sys/stat.h>

void addWalkOptions(CLI::App& command, Recursion& recursion, Quiet& quiet)
{
    // The callback ignores the count and can only switch the value on; without the flag, the
    // caller's starting value stands.
    command
        .add_flag_function(
            "-r,--recursive", [&](std::int64_t) { recursion = Recursion::yes; },
            "Take the files of folders within folders too")
        ->trigger_on_parse();
    command
        .add_flag_function(
            "-q,--quiet", [&](std::int64_t) { quiet = Quiet::yes; }, "Print nothing but errors (no progress bar)")
        ->trigger_on_parse();
}

CLI::Option* addBatchOptions(CLI::App& command, BatchRenderRequest& request)
{
    addWalkOptions(command, request.recursion, request.quiet);
    request.workers = defaultWorkerCount();
    // The range check covers a typed value, not the default set above. default_str changes only
    // what the help shows.
    command.add_option("-j,--jobs", request.workers, "For several files: how many to draw at once, 1 to 1024")
        ->check(CLI::Range(1u, 1024u))
        ->option_text("N")
        ->default_str("one per core");
    const std::map<std::string, platform::ImageFormat> formats { { "png", platform::ImageFormat::png },
        { "svg", platform::ImageFormat::svg }, { "pdf", platform::ImageFormat::pdf } };
    return command.add_option("--format", request.settings.format, "For several files: the image format")
        ->transform(CLI::CheckedTransformer(formats, CLI::ignore_case))
        ->default_str("png")
        ->option_text("png|svg|pdf");
}

bool isFolderOrWillBe(const std::string& output)
{
    struct stat status { };
    // The slash is tested first, so "out/" counts before it exists, while "out" counts only once
    // it is a folder.
    return output.ends_with('/') || (stat(output.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

bool isBatchRender(const std::vector<std::string>& inputs, const std::string& output)
{
    return inputs.size() != 1 || isFolderOrWillBe(output);
}
