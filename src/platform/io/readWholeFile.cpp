#include "platform/io/readWholeFile.h"

#include "platform/io/FileReadError.h"
#include "platform/io/adviseHugePages.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

[[noreturn]] void fail(const FileURL& url, int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        throw FileReadError(url.path(), FileReadError::Reason::notFound);
    case EACCES:
    case EPERM:
        throw FileReadError(url.path(), FileReadError::Reason::permissionDenied);
    case EISDIR:
        throw FileReadError(url.path(), FileReadError::Reason::isDirectory);
    case ENOMEM:
    case EFBIG:
    case EOVERFLOW:
        throw FileReadError(url.path(), FileReadError::Reason::tooLarge);
    default:
        throw FileReadError(url.path(), FileReadError::Reason::other, std::generic_category().message(error));
    }
}

// A buffer of `capacity` content bytes plus the zeroed spare bytes, its
// first `keep` bytes copied from `old`.
std::unique_ptr<char[]> grow(std::unique_ptr<char[]> old, std::size_t keep, std::size_t capacity)
{
    // Uninitialised on purpose: the read fills it, and zeroing tens of
    // megabytes first would cost a tenth of a JSON parse.
    std::unique_ptr<char[]> buffer(new char[capacity + FileBytes::kSpareBytes]);
    adviseHugePages(buffer.get(), capacity);
    if (keep > 0)
        std::memcpy(buffer.get(), old.get(), keep);
    return buffer;
}

// Reads into `buffer` from `size` up to `capacity`; the new size.
std::size_t readInto(const FileURL& url, int fd, char* buffer, std::size_t size, std::size_t capacity)
{
    while (size < capacity) {
        const ssize_t count = ::read(fd, buffer + size, capacity - size);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            fail(url, errno);
        }
        if (count == 0)
            break;
        size += static_cast<std::size_t>(count);
    }
    return size;
}

FileBytes readAll(const FileURL& url, int fd, std::size_t expectedSize, std::size_t maximumBytes)
{
    std::size_t capacity = expectedSize;
    std::unique_ptr<char[]> buffer = grow(nullptr, 0, capacity);
    std::size_t size = readInto(url, fd, buffer.get(), 0, capacity);
    while (size == capacity) {
        // Full: either the end, or the file grew after fstat or reports no
        // size (as /proc files do). A small read tells which without
        // copying the whole buffer in the common case.
        char probe[4096];
        const std::size_t extra = readInto(url, fd, probe, 0, sizeof probe);
        if (extra == 0)
            break;
        // A file that grows past the limit while it is read (or that
        // reports no size) is refused as soon as it does.
        if (size + extra > maximumBytes)
            throw FileReadError(url.path(), FileReadError::Reason::tooLarge);
        const std::size_t larger = std::min(std::max(capacity * 2, capacity + sizeof probe), maximumBytes);
        buffer = grow(std::move(buffer), size, larger);
        capacity = larger;
        std::memcpy(buffer.get() + size, probe, extra);
        size = readInto(url, fd, buffer.get(), size + extra, capacity);
    }
    std::memset(buffer.get() + size, 0, FileBytes::kSpareBytes);
    return FileBytes(std::move(buffer), size);
}

} // namespace

FileBytes readWholeFile(const FileURL& url, std::size_t maximumBytes)
{
    // O_NONBLOCK: opening a named pipe must not wait for a writer. The type
    // is checked on the open descriptor, so a file swapped in between cannot
    // slip past the check.
    const FileDescriptor fd(::open(url.path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        fail(url, errno);

    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        fail(url, errno);
    if (S_ISDIR(status.st_mode))
        throw FileReadError(url.path(), FileReadError::Reason::isDirectory);
    if (!S_ISREG(status.st_mode))
        throw FileReadError(url.path(), FileReadError::Reason::notRegularFile);
    if (status.st_size < 0)
        throw FileReadError(url.path(), FileReadError::Reason::other, "the file reports a negative size");

    if (static_cast<std::uintmax_t>(status.st_size) > maximumBytes)
        throw FileReadError(url.path(), FileReadError::Reason::tooLarge);

    try {
        return readAll(url, fd.get(), static_cast<std::size_t>(status.st_size), maximumBytes);
    } catch (const std::bad_alloc&) {
        throw FileReadError(url.path(), FileReadError::Reason::tooLarge);
    }
}

} // namespace platform
