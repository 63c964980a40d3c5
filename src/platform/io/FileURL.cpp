/*
 * Turns paths and file URIs into a FileURL and takes their names apart. A URI is checked for its
 * scheme, then its host, and then its path is percent-decoded; a failure at any step gives
 * nothing. The name methods treat the stored path as text and do not ask the file system.
 */
#include "platform/io/FileURL.h"

#include <cstddef>

namespace platform {
namespace {

// Stripping stops at one character so that the root keeps a name: "/a/b//" gives "b", "//" gives
// "/", and an empty path stays empty.
std::string_view lastComponentOf(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || path.size() == 1)
        return path;
    return path.substr(slash + 1);
}

// The position of the dot that starts the extension, or npos.
std::size_t extensionDot(std::string_view name)
{
    // The last dot counts: "a.tar.gz" has the extension "gz" and the base name "a.tar".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::string_view::npos;
    return dot;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result.push_back(text[i]);
            continue;
        }
        // Both digits must be present: "%2" at the end fails, while "%20" gives 2 * 16 + 0 = 32, a
        // space.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        const char decoded = static_cast<char>(high * 16 + low);
        if (decoded == '\0' || decoded == '/')
            return std::nullopt;
        result.push_back(decoded);
        // Decoded bytes are not scanned again, so "%2541" becomes "%41" and not "A".
        i += 2;
    }
    return result;
}

} // namespace

FileURL FileURL::fromPath(std::string path)
{
    return FileURL(std::move(path));
}

std::optional<FileURL> FileURL::fromURI(std::string_view uri)
{
    constexpr std::string_view scheme = "file://";
    if (uri.size() < scheme.size())
        return std::nullopt;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = uri[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != scheme[i])
            return std::nullopt;
    }
    std::string_view rest = uri.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost")
        return std::nullopt;
    std::string_view path = rest.substr(slash);
    // A query or fragment is no part of a file's name.
    path = path.substr(0, path.find_first_of("?#"));
    // Decoding comes after the cut, so an escaped "%3F" or "%23" stays in the name as "?" or "#".
    std::optional<std::string> decoded = percentDecoded(path);
    if (!decoded)
        return std::nullopt;
    return FileURL(std::move(*decoded));
}

std::optional<FileURL> FileURL::fromArgument(std::string_view argument)
{
    // A URI that fromURI refuses gives nothing; it is not tried again as a path.
    if (argument.size() >= 5 && (argument.substr(0, 5) == "file:" || argument.substr(0, 5) == "FILE:"))
        return fromURI(argument);
    return fromPath(std::string(argument));
}

std::string FileURL::lastPathComponent() const
{
    return std::string(lastComponentOf(m_path));
}

std::string FileURL::pathExtension() const
{
    const std::string_view name = lastComponentOf(m_path);
    const std::size_t dot = extensionDot(name);
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string FileURL::baseName() const
{
    const std::string_view name = lastComponentOf(m_path);
    // Without an extension the position is npos, and substr keeps the whole name.
    return std::string(name.substr(0, extensionDot(name)));
}

} // namespace platform
