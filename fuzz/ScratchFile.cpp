/*
 * Keeps one temporary file open from construction to destruction and refills it through the same
 * descriptor, so the path stays constant while the content changes.
 */
#include "ScratchFile.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string scratchFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

[[noreturn]] void giveUp(const std::string& path)
{
    std::perror(path.c_str());
    std::abort();
}

} // namespace

ScratchFile::ScratchFile(const std::string& extension)
    : m_path(scratchFolder() + "/inkpeek-fuzz-" + std::to_string(::getpid()) + "." + extension)
    , m_descriptor(::open(m_path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600))
{
    if (m_descriptor < 0)
        giveUp(m_path);
}

ScratchFile::~ScratchFile()
{
    ::close(m_descriptor);
    ::unlink(m_path.c_str());
}

void ScratchFile::write(const std::uint8_t* data, std::size_t size)
{
    // Truncating first drops the tail of a longer earlier input; an empty input needs nothing
    // more.
    if (::ftruncate(m_descriptor, 0) != 0)
        giveUp(m_path);
    std::size_t done = 0;
    while (done < size) {
        // pwrite may store fewer bytes than asked, so the loop resumes at done.
        const ssize_t written = ::pwrite(m_descriptor, data + done, size - done, static_cast<off_t>(done));
        if (written <= 0)
            giveUp(m_path);
        done += static_cast<std::size_t>(written);
    }
}
