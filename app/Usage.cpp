/*
 * Words the command line's help for people instead of for the parser. The formatter's overrides
 * each supply one piece of an option's help (its name, its value, its description or its form in
 * the usage line), and CLI11's base formatter lays those pieces out. useReadableHelp installs the
 * formatter on the app, and since a CLI11 subcommand copies its parent's formatter when it is
 * added, the call has to come before the commands are added. printUsage stands apart from the
 * formatter and writes its own aligned table from the command definitions.
 */
#include "Usage.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

class ReadableHelp : public CLI::Formatter {
public:
    ReadableHelp()
    {
        label("Positionals", "Arguments");
        label("Subcommands", "Commands");
        label("SUBCOMMAND", "COMMAND");
        column_width(28);
    }

    std::string make_option_name(const CLI::Option* option, bool positional) const override
    {
        // A positional that takes a list is shown as "FILE...", a single one as "FILE".
        if (positional)
            return option->get_name(true, false) + (takesMany(*option) ? "..." : "");
        std::string names = option->get_name(false, true);
        // The search resumes two past the comma, behind the inserted space: "-h,--help" has its
        // comma at 2, becomes "-h, --help", and the next search starts at 4.
        for (size_t comma = names.find(','); comma != std::string::npos; comma = names.find(',', comma + 2))
            names.insert(comma + 1, " ");
        return names;
    }

    // The value's name as the option's definition gives it ("light|dark");
    // the parser's own type name only where a definition forgot one, which
    // the tests catch.
    std::string make_option_opts(const CLI::Option* option) const override
    {
        // Positionals already show their name in the first column, and a type size of 0 means a
        // flag, which takes no value.
        if (!option->nonpositional() || option->get_type_size() == 0)
            return {};
        return " " + (option->get_option_text().empty() ? option->get_type_name() : option->get_option_text());
    }

    std::string make_option_desc(const CLI::Option* option) const override
    {
        std::vector<std::string> notes;
        // Only named options get this note; for a positional, make_option_usage shows it by
        // leaving out the brackets.
        if (option->nonpositional() && option->get_required())
            notes.emplace_back("required");
        if (!option->get_default_str().empty())
            notes.push_back("default " + option->get_default_str());
        for (const CLI::Option* needed : option->get_needs())
            notes.push_back("only with " + needed->get_name());
        std::string description = option->get_description();
        if (!notes.empty()) {
            description += " (";
            for (size_t i = 0; i < notes.size(); ++i)
                description += (i ? "; " : "") + notes[i];
            description += ")";
        }
        return description;
    }

    std::string make_option_usage(const CLI::Option* option) const override
    {
        const std::string name = make_option_name(option, true);
        return option->get_required() ? name : "[" + name + "]";
    }

private:
    static bool takesMany(const CLI::Option& option)
    {
        // CLI11 gives options without an upper bound this limit, so a fixed count such as 2 stays
        // below it.
        return option.get_expected_max() >= CLI::detail::expected_max_vector_size;
    }
};

} // namespace

void useReadableHelp(CLI::App& app)
{
    app.formatter(std::make_shared<ReadableHelp>());
    app.set_help_flag("-h,--help", "Print this help and exit");
}

void printUsage(const std::vector<Command>& commands, std::ostream& out)
{
    // The longest name sets the column, so the padding below cannot wrap below zero: with a width
    // of 9, "view" gets 9 + 2 - 4 = 7 spaces.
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
