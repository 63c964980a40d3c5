#pragma once

// Where memory runs out past every handler (another thread, a toolkit's
// callback, a noexcept function), the program ends with one line on stderr,
// "PROGRAM: not enough memory", and status 1, instead of abort's core dump.
// Any other escaping exception still aborts.
void endOnOutOfMemory(const char* program);
