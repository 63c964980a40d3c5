#pragma once

#include <exception>
#include <string>

namespace platform {

// The error object handed to the host: it shows `description` in place of
// the preview.
struct HostError {
    std::string domain;
    long code = 0;
    // User-visible, UTF-8.
    std::string description;

    // Carries the error's message (its what()) as the description.
    static HostError fromException(const std::exception& error, std::string domain, long code);

    bool operator==(const HostError&) const = default;
};

} // namespace platform
