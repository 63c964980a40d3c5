/*
 * Checks how FileURL splits a path into names and how it turns file URIs and command-line
 * arguments into paths. Both tables feed parameterized tests, and their stream operators let
 * GoogleTest print the path or URI of a failing case. In the URI table a missing path means that
 * the URI must be refused.
 */
#include "platform/io/FileURL.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    const char* path;
    const char* lastComponent;
    const char* extension;
    const char* baseName;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.path; }

class FileURLNames : public testing::TestWithParam<NameCase> { };

TEST_P(FileURLNames, splitTheLastComponent)
{
    const auto url = platform::FileURL::fromPath(GetParam().path);
    EXPECT_EQ(url.lastPathComponent(), GetParam().lastComponent);
    EXPECT_EQ(url.pathExtension(), GetParam().extension);
    EXPECT_EQ(url.baseName(), GetParam().baseName);
}

// The extension is what follows the last dot of the last component, so dots in folder names do not
// count. A leading dot belongs to the name: ".vlp" has no extension, while ".x.vlp" has "vlp". A
// trailing dot gives an empty extension and is dropped from the base name, and a trailing slash is
// ignored.
INSTANTIATE_TEST_SUITE_P(Paths, FileURLNames,
    testing::Values(
        NameCase { "plain", "/a/b/profile.kvr", "profile.kvr", "kvr", "profile" },
        NameCase { "final_dot_only", "/a/Warm Tone.final.vlp", "Warm Tone.final.vlp", "vlp", "Warm Tone.final" },
        NameCase { "case_kept", "REPORT.TXT", "REPORT.TXT", "TXT", "REPORT" },
        NameCase { "no_extension", "/a/README", "README", "", "README" },
        NameCase { "dot_in_folder_only", "/a.b/README", "README", "", "README" },
        NameCase { "hidden_name", "/a/.vlp", ".vlp", "", ".vlp" },
        NameCase { "hidden_with_extension", "/a/.x.vlp", ".x.vlp", "vlp", ".x" },
        NameCase { "trailing_dot", "/a/name.", "name.", "", "name" },
        NameCase { "trailing_slash", "/a/b.quad/", "b.quad", "quad", "b" },
        NameCase { "relative", "c.vrx", "c.vrx", "vrx", "c" }),
    [](const auto& info) { return std::string(info.param.name); });

struct URICase {
    const char* name;
    const char* uri;
    std::optional<std::string> path;
};

std::ostream& operator<<(std::ostream& out, const URICase& c) { return out << c.uri; }

class FileURLFromURI : public testing::TestWithParam<URICase> { };

TEST_P(FileURLFromURI, decodesOrRefuses)
{
    const std::optional<platform::FileURL> url = platform::FileURL::fromURI(GetParam().uri);
    // This must stop the test on a mismatch, because the comparison below dereferences the
    // expected path whenever a URL was returned.
    ASSERT_EQ(url.has_value(), GetParam().path.has_value());
    if (url) {
        EXPECT_EQ(url->path(), *GetParam().path);
    }
}

// Only an empty host or localhost is accepted, and the scheme may be in any case. Escapes are
// decoded byte by byte, so %C3%A9 becomes the two UTF-8 bytes of one letter. An escaped slash is
// refused, since once decoded it would look like a folder separator, and so is an escaped NUL,
// which would end the path early in system calls.
INSTANTIATE_TEST_SUITE_P(URIs, FileURLFromURI,
    testing::Values(
        URICase { "empty_host", "file:///home/u/a.vlp", "/home/u/a.vlp" },
        URICase { "localhost", "file://localhost/a.vlp", "/a.vlp" },
        URICase { "scheme_in_capitals", "FILE:///a.vlp", "/a.vlp" },
        URICase { "percent_escapes", "file:///a/Warm%20Tone%C3%A9.vlp", "/a/Warm Tone\u00E9.vlp" },
        URICase { "fragment_dropped", "file:///a.vlp#x", "/a.vlp" },
        URICase { "other_host", "file://server/a.vlp", std::nullopt },
        URICase { "other_scheme", "http:///a.vlp", std::nullopt },
        URICase { "no_path", "file://", std::nullopt },
        URICase { "short_escape", "file:///a%2", std::nullopt },
        URICase { "bad_escape", "file:///a%zz", std::nullopt },
        URICase { "escaped_slash", "file:///a%2Fb", std::nullopt },
        URICase { "escaped_nul", "file:///a%00b", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileURL, takesAnArgumentAsURIOrPath)
{
    // Only the argument with the file scheme is decoded. In a plain path "%20" is three ordinary
    // characters of a file name and has to stay.
    EXPECT_EQ(platform::FileURL::fromArgument("file:///a%20b.vlp")->path(), "/a b.vlp");
    EXPECT_EQ(platform::FileURL::fromArgument("dir/a%20b.vlp")->path(), "dir/a%20b.vlp");
}

} // namespace
