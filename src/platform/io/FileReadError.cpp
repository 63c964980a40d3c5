/*
 * Builds the sentence a user sees when a file cannot be read. The constructor composes it once,
 * from the path's last component and the reason, and the accessors then return the stored text.
 */
#include "platform/io/FileReadError.h"

#include "platform/io/FileURL.h"

#include <utility>

namespace platform {
namespace {

std::string describe(const std::string& path, FileReadError::Reason reason, const std::string& detail)
{
    // Named by its last component, as the file browser shows it; the quotes
    // are U+201C and U+201D, the apostrophe U+2019.
    const std::string file = "The file \u201C" + FileURL::fromPath(path).lastPathComponent() + "\u201D";
    switch (reason) {
    case FileReadError::Reason::notFound:
        return file + " couldn\u2019t be opened because there is no such file.";
    case FileReadError::Reason::permissionDenied:
        return file + " couldn\u2019t be opened because you don\u2019t have permission to view it.";
    case FileReadError::Reason::isDirectory:
        return file + " couldn\u2019t be opened because it is a folder.";
    case FileReadError::Reason::notRegularFile:
        return file + " couldn\u2019t be opened because it is not a regular file.";
    case FileReadError::Reason::tooLarge:
        return file + " couldn\u2019t be opened because it is too large.";
    case FileReadError::Reason::other:
        break;
    }
    // Reason::other ends up here, the one case that uses `detail`. The full stop is added here, so
    // `detail` should come without one.
    return file + " couldn\u2019t be read: " + (detail.empty() ? std::string("unknown error") : detail) + ".";
}

} // namespace

// The message is built from m_path, not from the moved-out parameter, which relies on m_path being
// declared before m_message.
FileReadError::FileReadError(std::string path, Reason reason, std::string detail)
    : m_path(std::move(path))
    , m_reason(reason)
    , m_message(describe(m_path, m_reason, detail))
{
}

} // namespace platform
