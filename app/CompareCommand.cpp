// inkpeek compare A B: what changed between two calibration files.

#include "AtomicFile.h"
#include "Command.h"
#include "CompareReport.h"
#include "Commands.h"
#include "ComparisonLoading.h"

#include "extension/PreviewViewController.h"
#include "platform/view/Render.h"
#include "ui/ComparisonBuilder.h"

#include <iostream>
#include <memory>
#include <optional>

namespace {

// The inputs and the wanted results of one comparison. The picture and the JSON may be asked for
// together.
struct CompareRequest {
    std::string inputA;
    std::string inputB;
    bool json = false;
    // Set when a picture is asked for (-o).
    std::optional<RenderRequest> picture;
};

// Lays the comparison out as the preview host lays out a preview, and draws it.
int writePicture(const QLComparison& comparison, const RenderRequest& request)
{
    platform::Appearance::setCurrent(request.appearance);
    // The layout is in points; the scale enters only through the render options, so a larger scale
    // gives more pixels and not a different arrangement.
    platform::View root({ 0, 0, request.size.width, request.size.height });
    root.addChild(makeComparisonView(comparison)).pinToParent(PreviewViewController::previewMargins);
    // Must come after the child is added and pinned, since it places the views that are drawn
    // below.
    root.layout();
    const auto& appearance = platform::Appearance::forMode(request.appearance);
    const platform::RenderOptions options { request.format, request.scale, request.appearance,
        appearance.color(platform::SemanticColor::windowBackground) };
    const auto bytes = platform::renderViewTree(root, options);
    if (!bytes)
        return fail("could not draw the comparison at this size");
    if (const std::string error = writeFileAtomically(request.output, *bytes); !error.empty())
        return fail(error);
    return 0;
}

// Loads both files, writes the picture if there is one, then prints. The text is built whole
// before any of it goes out, and the first failure ends the run with its status.
int runCompare(const CompareRequest& request)
{
    const LoadedComparison loaded = loadComparison(request.inputA, request.inputB);
    if (!loaded.comparison)
        return fail(loaded.error);
    // Refers into `loaded`, which must stay in scope until the text is built.
    const QLComparison& comparison = *loaded.comparison;
    // The picture first: if it cannot be written, nothing is printed.
    if (request.picture) {
        if (const int status = writePicture(comparison, *request.picture); status != 0)
            return status;
    }
    std::string text;
    // --json prints JSON with or without a picture; a picture alone prints nothing; with neither,
    // the readable report is printed.
    if (request.json)
        text = comparisonJson(comparison) + "\n";
    else if (!request.picture)
        text = comparisonReport(comparison, *loaded.a, *loaded.b);
    // The flush pushes the text out before the stream is tested. Otherwise a full disk or closed
    // output could go unnoticed until after the status was chosen.
    std::cout << text << std::flush;
    return std::cout ? 0 : fail("cannot write to standard output");
}

} // namespace

Command addCompareCommand(CLI::App& app)
{
    // `picture` is a scratch target for the options and always exists; request->picture is set
    // only when -o was given, and that is what runCompare goes by.
    auto request = std::make_shared<CompareRequest>();
    auto picture = std::make_shared<RenderRequest>();
    auto sizeText = std::make_shared<std::string>("760x540");
    auto appearance = std::make_shared<std::string>("light");
    auto* command = app.add_subcommand("compare",
        "Compare two files: curves by ink (B \u2212 A in percentage points), colours by \u0394E00");
    command->add_option("A", request->inputA, "The first file, the reference (a path or a file:// URI)")->required();
    command->add_option("B", request->inputB, "The second file, compared with A")->required();
    command->add_flag("--json", request->json, "Print the comparison as one JSON object");
    auto* output = command->add_option("-o,--output", picture->output,
        "Draw the comparison to OUT.png, OUT.svg or OUT.pdf instead of printing the report")
        ->option_text("OUT");
    // needs() makes --size without -o a usage error instead of an option that is silently ignored;
    // the two options below do the same.
    command->add_option("--size", *sizeText, "The picture's size in points")
        ->capture_default_str()
        ->option_text("WIDTHxHEIGHT")
        ->needs(output);
    // No range check is attached here; completeRenderRequest applies the limits once the command
    // line is read.
    command->add_option("--scale", picture->scale, "Pixels per point of a PNG, 0.1 to 16")
        ->capture_default_str()
        ->option_text("SCALE")
        ->needs(output);
    command->add_option("--appearance", *appearance, "Light or dark colours")
        ->capture_default_str()
        ->option_text("light|dark")
        ->check(CLI::IsMember({ "light", "dark" }))
        ->needs(output);
    command->parse_complete_callback([=] {
        // Without -o the output path is empty, and reading a format from its extension would fail
        // a plain text comparison.
        if (output->count() == 0)
            return;
        completeRenderRequest(*picture, *sizeText, *appearance);
        // Copied after the checks, so a picture that is set has a valid size, scale and format.
        request->picture = *picture;
    });
    return { command, [=] { return runCompare(*request); } };
}
