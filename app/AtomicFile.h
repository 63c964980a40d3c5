#pragma once

#include <mutex>
#include <string>
#include <string_view>

// Writes `bytes` to `path` so that the file is either left as it was or
// replaced whole: a temporary file beside it is written and renamed over
// it. On failure the temporary file is removed and the reason returned; an
// empty result means success. An interrupting signal removes the
// temporary file too.
std::string writeFileAtomically(const std::string& path, std::string_view bytes);

// The same, for a file made piece by piece: write() as often as needed, then
// commit(). Destroying it uncommitted removes the temporary file. One
// writer at a time per process (others wait), since the signal handler
// tracks a single temporary file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False after a failure; error() says why.
    bool write(std::string_view bytes);
    // Puts the file in place; false, and error() set, when it could not.
    bool commit();
    const std::string& error() const { return m_error; }

private:
    void abandon(const char* what, int error);
    bool flush();

    std::unique_lock<std::mutex> m_lock;
    std::string m_path;
    std::string m_temporary;
    std::string m_error;
    // Small writes gather here, so that a document written in many small
    // pieces costs few system calls.
    std::string m_buffer;
    int m_descriptor = -1;
};

// Writes `bytes` into the file at `path` itself, creating it if there is
// none, for a reader that holds the file open; see the definition for why.
// On failure the file is left empty, or removed if this call created it, and
// the reason returned; an empty result means success.
std::string writeFileInPlace(const std::string& path, std::string_view bytes);
