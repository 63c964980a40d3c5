#include "Usage.h"

#include <algorithm>

void printUsage(const std::vector<Command>& commands, std::ostream& out)
{
    size_t width = 0;
    for (const auto& command : commands)
        width = std::max(width, command.definition->get_name().size());
    out << "Usage: inkpeek COMMAND [OPTIONS] FILE...\n\nCommands:\n";
    for (const auto& command : commands) {
        const std::string& name = command.definition->get_name();
        out << "  " << name << std::string(width + 2 - name.size(), ' ') << command.definition->get_description()
            << "\n";
    }
    out << "\nSee \u201Cinkpeek COMMAND --help\u201D for a command\u2019s options, \u201Cman inkpeek\u201D for more.\n";
}
