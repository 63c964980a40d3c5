#pragma once

#include <exception>
#include <string>

namespace platform {

// A file could not be read. The message names the file and the reason and
// is fit to show to the user.
class FileReadError : public std::exception {
public:
    enum class Reason { notFound, permissionDenied, isDirectory, notRegularFile, tooLarge, other };

    // `detail`: the system's description, used for Reason::other.
    FileReadError(std::string path, Reason reason, std::string detail = {});

    const std::string& path() const { return m_path; }
    Reason reason() const { return m_reason; }
    const std::string& message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_path;
    Reason m_reason;
    std::string m_message;
};

} // namespace platform
