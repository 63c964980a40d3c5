// The command line of `inkpeek sheet`.

#include "BatchOptions.h"
#include "Command.h"
#include "ContactSheet.h"

#include <map>
#include <memory>

// Parsing writes straight into the shared request, which the returned lambda keeps alive and hands
// to runSheet.
Command addSheetCommand(CLI::App& app)
{
    auto request = std::make_shared<SheetRequest>();
    auto* command = app.add_subcommand("sheet", "Draw a contact sheet of many files: a PDF, or one PNG per page");
    command->add_option("FILE", request->inputs, "The files to preview (paths or file:// URIs); folders for their files")
        ->required();
    command
        ->add_option("-o,--output", request->output, "SHEET.pdf, or SHEET.png for SHEET-1.png, SHEET-2.png, \u2026")
        ->required()
        ->option_text("SHEET")
        ->check([](const std::string& path) {
            // The check returns an empty string to accept and a message to refuse. The text after
            // the last dot decides, in lower case: "Proofs.PDF" passes as "pdf", while a name
            // without a dot gives an empty extension and is refused.
            const auto dot = path.rfind('.');
            std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values, which bytes of UTF-8 names can be.
            for (char& c : extension)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return extension == "pdf" || extension == "png" ? std::string()
                                                            : std::string("the sheet must end in .pdf or .png");
        });
    const std::map<std::string, Paper> papers { { "a4", Paper::a4 }, { "letter", Paper::letter } };
    // The transformer turns the word into the enum value, in either case of letters, and refuses
    // other words. default_str only sets what help shows, so it must be kept in step with the
    // default in SheetRequest.
    command->add_option("--paper", request->paper, "The page size")
        ->transform(CLI::CheckedTransformer(papers, CLI::ignore_case))
        ->default_str("a4")
        ->option_text("a4|letter");
    command->add_option("--columns", request->columns, "Previews across a page, 1 to 12")
        ->capture_default_str()
        ->option_text("N")
        ->check(CLI::Range(1, 12));
    command->add_option("--scale", request->scale, "Pixels per point of PNG pages, 0.1 to 8")
        ->capture_default_str()
        ->option_text("SCALE")
        ->check(CLI::Range(0.1, 8.0));
    addWalkOptions(*command, request->recursion, request->quiet);
    // A ValidationError thrown here is a usage error like those of the checks above. The condition
    // must keep its negated form: NaN makes `scale >= 0.1` false and so reaches the throw.
    command->parse_complete_callback([=] {
        // CLI::Range lets NaN through: no comparison with it fails.
        if (!(request->scale >= 0.1 && request->scale <= 8.0))
            throw CLI::ValidationError("--scale", "the scale must be between 0.1 and 8");
    });
    return { command, [=] { return runSheet(*request); } };
}
