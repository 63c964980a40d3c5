#pragma once

#include "Command.h"

#include <ostream>
#include <vector>

// What `inkpeek` alone prints: the commands, one line each, and where to
// read more.
void printUsage(const std::vector<Command>& commands, std::ostream& out);

// Makes `--help` of the program and of every command added after this call
// speak a person's language: an option's values as its help names them
// ("--format png|svg|pdf"), its default and whether it is needed in words,
// never the parser's type names and validators.
void useReadableHelp(CLI::App& app);
