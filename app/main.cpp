// inkpeek: previews of printer-calibration files on the command line.

#include "Command.h"
#include "Commands.h"
#include "ThumbnailCommand.h"

#include <vector>

int main(int argc, char** argv)
{
    CLI::App app { "Previews printer-calibration files: KVR ink profiles (.kvr), KVR ink components (.kvrc), "
                   "QuadToneRIP curves (.quad), VLP linearization processes (.vlp), VRX profiles (.vrx) "
                   "and CGATS / IT8 measurement files (.cgats, .it8, .cie, .ti3, .txt).",
        "inkpeek" };
    app.require_subcommand(1);

    const std::vector<Command> commands {
        addRenderCommand(app),
        addInfoCommand(app),
        addDumpCommand(app),
        addTreeCommand(app),
        addThumbnailCommand(app),
        addViewCommand(app),
        addCompareCommand(app),
    };

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help exits 0; every usage error exits 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    for (const auto& command : commands) {
        if (*command.definition)
            return command.run();
    }
    return 2;
}
