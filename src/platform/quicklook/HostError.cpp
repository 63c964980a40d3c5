/*
 * Builds the host's error value from an exception's message.
 */
#include "platform/quicklook/HostError.h"

namespace platform {

HostError HostError::fromException(const std::exception& error, std::string domain, long code)
{
    const char* message = error.what();
    // std::string must not be built from a null pointer.
    return { std::move(domain), code, message ? message : "" };
}

} // namespace platform
