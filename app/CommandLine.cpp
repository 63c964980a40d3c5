// The command-line definitions of the subcommands.

#include "BatchRender.h"
#include "Command.h"
#include "Commands.h"
#include "BatchOptions.h"

#include <cctype>
#include <memory>

namespace {

// Beyond this a PNG would need an absurd amount of memory.
constexpr double maximumPixels = 200e6;
// Applied to the typed size in points and again to a scaled PNG in pixels.
constexpr double maximumSide = 32767;

platform::ImageFormat formatOf(const std::string& path)
{
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, so "out.d/image" has no extension and ends
    // in the error below.
    std::string extension
        = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? std::string() : path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "png")
        return platform::ImageFormat::png;
    if (extension == "svg")
        return platform::ImageFormat::svg;
    if (extension == "pdf")
        return platform::ImageFormat::pdf;
    throw CLI::ValidationError("--output", "the output file must end in .png, .svg or .pdf");
}

} // namespace

PreviewSize parsePreviewSize(const std::string& text, const std::string& option)
{
    const std::string usage = "expected WIDTHxHEIGHT in points, such as 760x540";
    // Splits at the first x, so in "760x540" x is 3 and each side has three characters.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        throw CLI::ValidationError(option, usage);
    PreviewSize size;
    try {
        size_t usedWidth = 0, usedHeight = 0;
        size.width = std::stod(text.substr(0, x), &usedWidth);
        size.height = std::stod(text.substr(x + 1), &usedHeight);
        // stod stops quietly at the first character it cannot use, so the counts must cover each
        // side whole. "760x540pt" is refused here: the height uses 3 of 5 characters.
        if (usedWidth != x || usedHeight != text.size() - x - 1)
            throw CLI::ValidationError(option, usage);
    } catch (const std::logic_error&) {
        // Covers both of stod's errors, no number and out of range. The usage error thrown in the
        // try block is a runtime_error and passes this handler by.
        throw CLI::ValidationError(option, usage);
    }
    // Written as a negated "in range" test so that NaN, which stod accepts as text, is refused
    // too.
    if (!(size.width >= 1 && size.width <= maximumSide && size.height >= 1 && size.height <= maximumSide))
        throw CLI::ValidationError(option, "each side must be between 1 and 32767 points");
    return size;
}

// Expects the scale, and the output unless `format` is given, to be parsed already. Any appearance
// but "dark" means light, so the commands limit the words themselves.
void completeRenderRequest(RenderRequest& request, const std::string& sizeText, const std::string& appearance,
    std::optional<platform::ImageFormat> format)
{
    request.size = parsePreviewSize(sizeText, "--size");
    request.format = format ? *format : formatOf(request.output);
    request.appearance = appearance == "dark" ? platform::Appearance::Mode::dark : platform::Appearance::Mode::light;
    // CLI::Range lets NaN through: no comparison with it fails.
    if (!(request.scale >= 0.1 && request.scale <= 16.0))
        throw CLI::ValidationError("--scale", "the scale must be between 0.1 and 16");
    // Only a PNG is limited by pixels; SVG and PDF skip the test. 760x540 at scale 2 is 1520 by
    // 1080, about 1.6 million pixels. 20000x20000 at scale 1 passes both side limits but fails on
    // area, with 400 million.
    const double width = request.size.width * request.scale;
    const double height = request.size.height * request.scale;
    if (request.format == platform::ImageFormat::png
        && (width > maximumSide || height > maximumSide || width * height > maximumPixels))
        throw CLI::ValidationError("--scale", "the image would be too large; choose a smaller size or scale");
}

Command addRenderCommand(CLI::App& app)
{
    // The parse happens after this function has returned, so the option targets live on the heap,
    // and the lambdas' copies of the pointers keep them alive.
    auto request = std::make_shared<RenderRequest>();
    auto batch = std::make_shared<BatchRenderRequest>();
    auto isBatch = std::make_shared<bool>(false);
    auto sizeText = std::make_shared<std::string>("760x540");
    auto appearance = std::make_shared<std::string>("light");
    auto* command = app.add_subcommand("render", "Draw the preview of FILE to a PNG, SVG or PDF image, or of many files into a folder");
    command->add_option("FILE", batch->inputs, "The files to preview (paths or file:// URIs); folders for their files")
        ->required();
    command->add_option("-o,--output", request->output,
               "The image to write: OUT.png, OUT.svg or OUT.pdf; for several files, the folder to write into")
        ->required()
        ->option_text("OUT");
    command->add_option("--size", *sizeText, "The preview's size in points")
        ->capture_default_str()
        ->option_text("WIDTHxHEIGHT");
    command->add_option("--scale", request->scale, "Pixels per point of a PNG, 0.1 to 16")
        ->capture_default_str()
        ->option_text("SCALE")
        ->check(CLI::Range(0.1, 16.0));
    command->add_option("--appearance", *appearance, "Light or dark colours")
        ->capture_default_str()
        ->option_text("light|dark")
        ->check(CLI::IsMember({ "light", "dark" }));
    auto* formatOption = addBatchOptions(*command, *batch);
    command->parse_complete_callback([=] {
        *isBatch = isBatchRender(batch->inputs, request->output);
        if (*isBatch && !isFolderOrWillBe(request->output))
            throw CLI::ValidationError("--output", "for several files, name a folder (end it with \"/\")");
        // FILE is required, so there is a first input. Only a single render reads this field; a
        // batch uses its own list.
        request->input = batch->inputs.front();
        if (*isBatch) {
            completeRenderRequest(*request, *sizeText, *appearance, batch->settings.format);
        } else {
            completeRenderRequest(*request, *sizeText, *appearance);
            // count() is zero unless --format was typed, so its png default does not clash with an
            // output such as out.svg.
            if (formatOption->count() && batch->settings.format != request->format)
                throw CLI::ValidationError("--format", "the output file's extension names another format");
        }
        batch->outputFolder = request->output;
        // Copied only after completeRenderRequest has filled in and checked the values, so both
        // kinds of render keep to the same limits.
        batch->settings = { request->format, request->size, request->scale, request->appearance };
    });
    // The choice is made when the job runs; at this point nothing has been parsed and isBatch is
    // still false.
    return { command, [=] { return *isBatch ? runBatchRender(*batch) : runRender(*request); } };
}

Command addTreeCommand(CLI::App& app)
{
    auto input = std::make_shared<std::string>();
    auto sizeText = std::make_shared<std::string>("760x540");
    auto size = std::make_shared<PreviewSize>();
    auto* command = app.add_subcommand("tree", "Print the laid-out view tree, one view a line");
    command->add_option("FILE", *input, "The file to preview (a path or a file:// URI)")->required();
    command->add_option("--size", *sizeText, "The preview's size in points")
        ->capture_default_str()
        ->option_text("WIDTHxHEIGHT");
    // Parsed here rather than in the job, so that a bad size is a usage error and the file is
    // never opened.
    command->parse_complete_callback([=] { *size = parsePreviewSize(*sizeText, "--size"); });
    return { command, [=] { return runTree(*input, *size); } };
}
