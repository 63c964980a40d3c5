#pragma once

#include "platform/io/FileURL.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>

namespace platform {

// A file's whole content, followed by kSpareBytes zero bytes that are not
// part of it, so that parsers reading ahead in wide steps need no copy.
class FileBytes {
public:
    static constexpr std::size_t kSpareBytes = 64;

    FileBytes() = default;
    FileBytes(std::unique_ptr<char[]> buffer, std::size_t size)
        : m_buffer(std::move(buffer))
        , m_size(size)
    {
    }

    std::string_view view() const { return { m_buffer.get(), m_size }; }
    std::size_t size() const { return m_size; }

private:
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size = 0;
};

// Reads the whole regular file at `url`. Throws FileReadError when it is
// missing, unreadable, not a regular file (a folder, a pipe, a device), or
// too large: for memory, or longer than `maximumBytes`, which is checked
// before anything is read. Never blocks on a pipe.
FileBytes readWholeFile(const FileURL& url, std::size_t maximumBytes = std::numeric_limits<std::size_t>::max());

} // namespace platform
