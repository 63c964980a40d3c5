#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The location of a local file: a path, plus the name handling that the
// system's URL type gives.
class FileURL {
public:
    // A plain file-system path, taken as is.
    static FileURL fromPath(std::string path);
    // A "file://" URI ("file:///dir/a%20b.vlp", host empty or "localhost"),
    // percent-decoded. Nothing for another scheme or host, a bad escape, or an
    // escape that decodes to "/" or NUL (it would change what the path names).
    static std::optional<FileURL> fromURI(std::string_view uri);
    // A "file:" URI as above, anything else a path.
    static std::optional<FileURL> fromArgument(std::string_view argument);

    const std::string& path() const { return m_path; }

    // The last path component; trailing slashes do not count.
    std::string lastPathComponent() const;
    // The text after the final dot of the last component, empty if there is
    // none. A leading dot begins a hidden name, not an extension: ".vlp" has
    // no extension.
    std::string pathExtension() const;
    // The last component without its extension and the dot before it.
    std::string baseName() const;

    bool operator==(const FileURL&) const = default;

private:
    explicit FileURL(std::string path)
        : m_path(std::move(path))
    {
    }

    std::string m_path;
};

} // namespace platform
