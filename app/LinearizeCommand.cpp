// inkpeek linearize CURVES.quad WEDGE -o NEW.quad: the next curve file from a
// measured wedge, with what it is expected to do.

#include "AtomicFile.h"
#include "ComparisonLoading.h"
#include "Command.h"
#include "Commands.h"
#include "JsonWriter.h"

#include "extension/PreviewViewController.h"
#include "linearize/linearizeQuad.h"
#include "measurement/analyseWedge.h"
#include "platform/view/Render.h"
#include "quad/writeQuadFile.h"
#include "ui/LinearizationPictures.h"
#include "ui/WedgeNumbers.h"

#include <iostream>
#include <memory>
#include <optional>

namespace {

// A wedge needs this many steps; fewer are refused before the analysis,
// which would only say that they are no wedge.
constexpr std::size_t kLeastSteps = 5;

struct LinearizeRequest {
    std::string curves;
    std::string wedge;
    std::string output;
    bool json = false;
    // Stays empty unless --picture was given, and that alone decides whether runLinearize draws.
    std::optional<RenderRequest> picture;
};

// Holds its own copy of the curves, because the documents they are read from end with loadInputs.
struct Inputs {
    QLDocument::Quad curves;
    std::string wedgeName;
    QLWedge wedge;
};

// Loads the curves, then the wedge, and stops at the first failure with its message in `error`, so
// a command line with two bad files reports the curves only.
std::optional<Inputs> loadInputs(const LinearizeRequest& request, std::string& error)
{
    const auto curves = loadNamedDocument(request.curves, error);
    if (!curves)
        return std::nullopt;
    // The pointer leads into `curves`, so that document has to stay alive until the copy in the
    // return statement.
    const auto* quad = std::get_if<QLDocument::Quad>(&curves->content);
    if (!quad) {
        error = request.curves + ": not a QuadToneRIP .quad curve file";
        return std::nullopt;
    }
    const auto measured = loadNamedDocument(request.wedge, error);
    if (!measured)
        return std::nullopt;
    const auto* measurement = std::get_if<QLDocument::Measurement>(&measured->content);
    if (!measurement) {
        error = request.wedge + ": not a measurement file";
        return std::nullopt;
    }
    auto wedge = analyseWedge(measurement->file);
    if (!wedge) {
        // The patch count only chooses the message once analyseWedge has given nothing. A measured
        // file of 4 patches is told "the wedge has 4 steps; at least 5 are needed"; an unmeasured
        // one gets the general message, whatever its count.
        if (measurement->file.measured() && measurement->file.patches.size() < kLeastSteps)
            error = request.wedge + ": the wedge has " + std::to_string(measurement->file.patches.size())
                + " steps; at least 5 are needed";
        else
            error = request.wedge + ": not a step wedge (one tone a patch, measured, from paper to full ink)";
        return std::nullopt;
    }
    // Keeps the last path component only: "/data/wedge.txt" becomes "wedge.txt". The name ends up
    // inside the new curve file, which so says nothing about the folders of the machine that made
    // it.
    const auto slash = request.wedge.find_last_of('/');
    return Inputs { *quad, slash == std::string::npos ? request.wedge : request.wedge.substr(slash + 1), std::move(*wedge) };
}

// Shared by provenance() and report(), so that the curve file and the terminal give the same
// figures in the same words.
std::string before(const QLLinearization& result)
{
    return "largest \u0394L* " + oneDecimal(result.before.maxDeltaL, QLSign::always) + " at "
        + tonePercent(result.before.at);
}

// What the new file says made it: no time, so that the same inputs give the
// same bytes.
std::string provenance(const std::string& wedgeName, const QLLinearization& result)
{
    return "inkpeek linearize: " + wedgeName + ", " + std::to_string(result.stepInputs.size()) + " steps, "
        + before(result) + " before, " + oneDecimal(result.predicted.maxDeltaL, QLSign::always) + " predicted";
}

// The text form of the report, rounded for reading. Its last line claims the file was written, so
// it may only be printed after the write has succeeded, as runLinearize does.
std::string report(const std::string& wedgeName, const std::string& output, const QLLinearization& result)
{
    std::string text = wedgeName + ": " + std::to_string(result.stepInputs.size()) + " steps\n";
    text += "before:    " + before(result) + ", mean |\u0394L*| " + oneDecimal(result.before.meanDeltaL) + "\n";
    text += "predicted: largest \u0394L* " + oneDecimal(result.predicted.maxDeltaL, QLSign::always) + " at "
        + tonePercent(result.predicted.at) + ", mean |\u0394L*| " + oneDecimal(result.predicted.meanDeltaL) + "\n";
    for (const auto& warning : result.warnings)
        text += "warning: " + warning + "\n";
    text += "wrote " + output + "\n";
    return text;
}

// The same result for programs: the numbers go out unrounded, and "warnings" is present even when
// there are none, as an empty array. "predicted" has no "at", which only the text report gives.
std::string reportJson(const QLLinearization& result)
{
    JsonWriter json;
    json.beginObject();
    // Each key is joined to its value by a comma operator, which keeps the order key first, value
    // second. The count is cast because number() takes a double; 21 steps still come out as 21.
    json.key("steps"), json.number(static_cast<double>(result.stepInputs.size()));
    json.key("before");
    json.beginObject();
    json.key("maxDeltaL"), json.number(result.before.maxDeltaL);
    json.key("meanDeltaL"), json.number(result.before.meanDeltaL);
    json.key("at"), json.number(result.before.at);
    json.endObject();
    json.key("predicted");
    json.beginObject();
    json.key("maxDeltaL"), json.number(result.predicted.maxDeltaL);
    json.key("meanDeltaL"), json.number(result.predicted.meanDeltaL);
    json.endObject();
    json.key("warnings");
    json.array(result.warnings, [&](const std::string& warning) { json.string(warning); });
    json.endObject();
    return json.take();
}

std::optional<std::string> drawPicture(const QLLinearization& result, const Inputs& inputs, const RenderRequest& request)
{
    // The mode is handed over twice: as the current appearance before the view is made, and again
    // in the render options, together with that mode's window background.
    platform::Appearance::setCurrent(request.appearance);
    platform::View root({ 0, 0, request.size.width, request.size.height });
    root.addChild(makeLinearizationView(result, inputs.curves.file, inputs.curves.name, inputs.wedgeName))
        .pinToParent(PreviewViewController::previewMargins);
    root.layout();
    const auto& appearance = platform::Appearance::forMode(request.appearance);
    const platform::RenderOptions options { request.format, request.scale, request.appearance,
        appearance.color(platform::SemanticColor::windowBackground) };
    // Gives nothing when the tree cannot be rendered; runLinearize turns that into an error before
    // it writes a file.
    return platform::renderViewTree(root, options);
}

// Runs the whole job and returns the exit status: load, linearize, draw if asked, write the
// curves, write the picture, report. Each step returns through fail() on error, so later steps can
// rely on the earlier ones.
int runLinearize(const LinearizeRequest& request)
{
    std::string error;
    const auto inputs = loadInputs(request, error);
    if (!inputs)
        return fail(error);
    // The outcome carries either a linearization or the text of a refusal. `result` below refers
    // into it, so it must live to the end of the function.
    const QLLinearizationOutcome outcome = linearizeQuad(inputs->curves.file, inputs->wedge);
    if (!outcome.linearization)
        return fail("cannot linearize \u201C" + request.curves + "\u201D with \u201C" + request.wedge + "\u201D: "
            + outcome.refusal);
    const QLLinearization& result = *outcome.linearization;
    // Everything is made before anything is written: a picture that cannot
    // be drawn leaves no curve file behind.
    std::optional<std::string> picture;
    if (request.picture) {
        picture = drawPicture(result, *inputs, *request.picture);
        if (!picture)
            return fail("could not draw the linearization at this size");
    }
    const std::vector<std::string> comments { provenance(inputs->wedgeName, result) };
    // An empty string from writeFileAtomically means success; otherwise it is the message to show.
    if (const std::string writeError = writeFileAtomically(request.output, writeQuadFile(result.curves, comments));
        !writeError.empty())
        return fail(writeError);
    if (picture) {
        // The curve file is already in place here, so a failure now ends with an error status but
        // leaves the new .quad on disk.
        if (const std::string writeError = writeFileAtomically(request.picture->output, *picture); !writeError.empty())
            return fail(writeError);
    }
    // Only the JSON form gets a newline added, as report() ends its own last line.
    return printOut(request.json ? reportJson(result) + "\n" : report(inputs->wedgeName, request.output, result));
}

} // namespace

// Registers the options and returns the command with the function that runs it. The options write
// to their targets during parsing, after this function has returned, so the targets are shared
// pointers that the lambdas keep alive by copy.
Command addLinearizeCommand(CLI::App& app)
{
    auto request = std::make_shared<LinearizeRequest>();
    auto picture = std::make_shared<RenderRequest>();
    auto sizeText = std::make_shared<std::string>("760x540");
    auto appearance = std::make_shared<std::string>("light");
    auto* command = app.add_subcommand("linearize",
        "Write the next .quad from a measured wedge: CURVES corrected so that WEDGE prints straight in L*");
    command->add_option("CURVES", request->curves, "The .quad the wedge was printed with (a path or a file:// URI)")
        ->required();
    command->add_option("WEDGE", request->wedge,
               "The measured wedge: a measurement file, or a table of GRAY and LAB_L (LAB_A, LAB_B) columns")
        ->required();
    command->add_option("-o,--output", request->output, "The corrected curve file to write")
        ->required()
        ->option_text("NEW.quad");
    command->add_flag("--json", request->json, "Print the report as one JSON object");
    auto* pictureOption = command->add_option("--picture", picture->output,
        "Also draw what changes to OUT.png, OUT.svg or OUT.pdf")
        ->option_text("OUT");
    // needs() makes --size, like --scale and --appearance below, a usage error without --picture,
    // rather than an option that is silently ignored.
    command->add_option("--size", *sizeText, "The picture's size in points")
        ->capture_default_str()
        ->option_text("WIDTHxHEIGHT")
        ->needs(pictureOption);
    command->add_option("--scale", picture->scale, "Pixels per point of a PNG, 0.1 to 16")
        ->capture_default_str()
        ->option_text("SCALE")
        ->needs(pictureOption);
    command->add_option("--appearance", *appearance, "Light or dark colours")
        ->capture_default_str()
        ->option_text("light|dark")
        ->check(CLI::IsMember({ "light", "dark" }))
        ->needs(pictureOption);
    // Runs when this subcommand's options have been parsed. Size and appearance arrive as text, so
    // completeRenderRequest has to fill in the picture request before it is copied into `request`;
    // a copy made earlier would miss those values.
    command->parse_complete_callback([=] {
        if (pictureOption->count() == 0)
            return;
        completeRenderRequest(*picture, *sizeText, *appearance);
        request->picture = *picture;
    });
    return { command, [=] { return runLinearize(*request); } };
}
