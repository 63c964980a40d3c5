/*
 * Installs a terminate handler that turns an escaped std::bad_alloc into a short message and exit
 * status 1, and passes every other case to the handler that was there before.
 */
#include "OutOfMemory.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <unistd.h>

namespace {

const char* programName = "inkpeek";
std::terminate_handler previousHandler = nullptr;

// Nothing here allocates: the message goes out with write(2).
void writeAll(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

[[noreturn]] void onTerminate()
{
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::bad_alloc&) {
            writeAll(programName);
            writeAll(": not enough memory\n");
            // _Exit skips destructors and atexit handlers, which might need memory themselves.
            std::_Exit(1);
        } catch (...) {
        }
    }
    if (previousHandler)
        previousHandler();
    std::abort();
}

} // namespace

void endOnOutOfMemory(const char* program)
{
    // Only the pointer is kept, so the text must stay valid until the process ends.
    programName = program;
    previousHandler = std::set_terminate(onTerminate);
}
