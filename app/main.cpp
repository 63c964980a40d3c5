// inkpeek: previews of printer-calibration files on the command line.

#include "Commands.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <string>

namespace {

// Pixel counts beyond this would allocate absurd images.
constexpr double maximumPixels = 200e6;
constexpr double maximumSide = 32767;

PreviewSize parseSize(const std::string& text)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, such as 760x540");
    try {
        size_t usedWidth = 0, usedHeight = 0;
        const double width = std::stod(text.substr(0, x), &usedWidth);
        const double height = std::stod(text.substr(x + 1), &usedHeight);
        if (usedWidth != x || usedHeight != text.size() - x - 1)
            throw std::invalid_argument("trailing characters");
        if (!(width >= 1 && width <= maximumSide && height >= 1 && height <= maximumSide))
            throw CLI::ValidationError("--size", "each side must be between 1 and 32767 points");
        return { width, height };
    } catch (const std::logic_error&) {
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, such as 760x540");
    }
}

platform::ImageFormat formatOf(const std::string& path)
{
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    std::string extension = dot == std::string::npos || (slash != std::string::npos && dot < slash)
        ? std::string()
        : path.substr(dot + 1);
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

int main(int argc, char** argv)
{
    CLI::App app { "Previews printer-calibration files: KVR ink profiles (.kvr), KVR ink components (.kvrc), "
                   "QuadToneRIP curves (.quad), VLP linearization processes (.vlp) and VRX profiles (.vrx).",
        "inkpeek" };
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "Show the help of every subcommand");

    RenderRequest render;
    std::string sizeText = "760x540";
    std::string appearance = "light";
    auto* renderCommand = app.add_subcommand("render", "Draw the preview of FILE to a PNG, SVG or PDF image");
    renderCommand->add_option("FILE", render.input, "The file to preview (a path or a file:// URI)")->required();
    renderCommand->add_option("-o,--output", render.output, "The image to write: OUT.png, OUT.svg or OUT.pdf")
        ->required();
    renderCommand->add_option("--size", sizeText, "The preview's size in points, WIDTHxHEIGHT")
        ->capture_default_str();
    renderCommand->add_option("--scale", render.scale, "Pixels per point of a PNG")
        ->capture_default_str()
        ->check(CLI::Range(0.1, 16.0));
    renderCommand->add_option("--appearance", appearance, "Light or dark colours")
        ->capture_default_str()
        ->check(CLI::IsMember({ "light", "dark" }));

    std::string infoInput;
    auto* infoCommand = app.add_subcommand("info", "Print the preview's title and summary line");
    infoCommand->add_option("FILE", infoInput, "The file to read")->required();

    std::string dumpInput;
    auto* dumpCommand = app.add_subcommand("dump", "Print the display model as JSON");
    dumpCommand->add_option("FILE", dumpInput, "The file to read")->required();

    std::string treeInput;
    std::string treeSizeText = "760x540";
    auto* treeCommand = app.add_subcommand("tree", "Print the laid-out view tree, one view a line");
    treeCommand->add_option("FILE", treeInput, "The file to preview")->required();
    treeCommand->add_option("--size", treeSizeText, "The preview's size in points, WIDTHxHEIGHT")
        ->capture_default_str();

    try {
        app.parse(argc, argv);
        if (*renderCommand) {
            render.size = parseSize(sizeText);
            render.format = formatOf(render.output);
            render.appearance
                = appearance == "dark" ? platform::Appearance::Mode::dark : platform::Appearance::Mode::light;
            const double pixels = render.size.width * render.scale * render.size.height * render.scale;
            if (render.format == platform::ImageFormat::png
                && (pixels > maximumPixels || render.size.width * render.scale > maximumSide
                    || render.size.height * render.scale > maximumSide))
                throw CLI::ValidationError("--scale", "the image would be too large; use a smaller size or scale");
        }
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }

    if (*renderCommand)
        return runRender(render);
    if (*infoCommand)
        return runInfo(infoInput);
    if (*dumpCommand)
        return runDump(dumpInput);
    return runTree(treeInput, parseSize(treeSizeText));
}
