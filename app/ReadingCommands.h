#pragma once

#include <string>

// The jobs of the commands that read a file and draw nothing, each returning
// the process exit status. Failures print one line on stderr ("inkpeek: "
// and the message) and return 1; nothing is written to stdout then.

int runInfo(const std::string& input);
int runDump(const std::string& input);

// Prints "inkpeek: <message>" on stderr and returns 1.
int fail(const std::string& message);

// Writes `text` to stdout; 0, or 1 after reporting that it could not.
int printOut(const std::string& text);
