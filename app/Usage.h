#pragma once

#include "Command.h"

#include <ostream>
#include <vector>

// What `inkpeek` alone prints: the commands, one line each, and where to
// read more.
void printUsage(const std::vector<Command>& commands, std::ostream& out);
