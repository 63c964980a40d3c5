#pragma once

// The fuzz targets hand loadDocument a real file, as a host does: one scratch
// file per process, rewritten in place for every input and removed at exit.

#include <cstddef>
#include <cstdint>
#include <string>

class ScratchFile {
public:
    // A file named "inkpeek-fuzz-<pid>.<extension>" in $TMPDIR (or /tmp).
    explicit ScratchFile(const std::string& extension);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the whole content; aborts when the file cannot be written,
    // since every later input would then test nothing.
    void write(const std::uint8_t* data, std::size_t size);
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_descriptor = -1;
};
