/*
 * Turns command-line arguments into the flat list of files a batch works through, and checks that
 * their output names differ. Each argument is resolved to a path; a folder is listed and closed
 * before the walk goes down into its subfolders, so deep trees do not pile up open handles. Files
 * and read errors gather in one BatchInputs handed down by reference, so an unreadable folder
 * costs only its own contents. The collision check runs on the finished list.
 */
#include "BatchInputs.h"

#include "loading/DocumentKinds.h"
#include "platform/io/FileURL.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unordered_map>

namespace {

struct Entry {
    std::string name;
    bool isFolder = false;
};

std::string joined(const std::string& folder, const std::string& name)
{
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// Trailing slashes go first, so "a/b/" gives "b" rather than an empty name. A lone "/" is kept by
// the size test and then gives an empty string.
std::string lastComponent(std::string path)
{
    while (path.size() > 1 && path.ends_with('/'))
        path.pop_back();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The entries worth looking at, in natural order; false after reporting a
// folder that cannot be read.
bool listFolder(const std::string& path, const std::string& shown, std::vector<Entry>& entries,
    std::vector<std::string>& errors)
{
    DIR* folder = opendir(path.c_str());
    if (!folder) {
        errors.push_back(shown + ": cannot read the folder: " + std::strerror(errno));
        return false;
    }
    while (const dirent* item = readdir(folder)) {
        const std::string name = item->d_name;
        if (name.starts_with('.'))
            continue;
        struct stat status { };
        const std::string full = joined(path, name);
        // lstat looks at the link itself, so the folder test below holds for real folders only. An
        // entry that vanished since readdir is skipped without a message.
        if (lstat(full.c_str(), &status) != 0)
            continue;
        if (S_ISDIR(status.st_mode)) {
            entries.push_back({ name, true });
            continue;
        }
        // A link to a file counts as the file; a link to a folder is passed over.
        if (S_ISLNK(status.st_mode) && (stat(full.c_str(), &status) != 0 || S_ISDIR(status.st_mode)))
            continue;
        if (isDocumentFile(full, name))
            entries.push_back({ name, false });
    }
    closedir(folder);
    std::sort(entries.begin(), entries.end(),
        [](const Entry& a, const Entry& b) { return platform::text::naturalCompare(a.name, b.name) < 0; });
    return true;
}

// `path` is what gets opened and `shown` is what messages say; both grow by the same name at each
// level. Without recursion, subfolders are dropped silently.
void walkFolder(const std::string& path, const std::string& shown, Recursion recursion, BatchInputs& inputs)
{
    std::vector<Entry> entries;
    if (!listFolder(path, shown, entries, inputs.errors))
        return;
    for (const Entry& entry : entries) {
        const std::string entryPath = joined(path, entry.name);
        const std::string entryShown = joined(shown, entry.name);
        if (!entry.isFolder)
            inputs.files.push_back({ entryPath, entry.name, entryShown });
        else if (recursion == Recursion::yes)
            walkFolder(entryPath, entryShown, recursion, inputs);
    }
}

std::string pathOf(const std::string& argument)
{
    const auto url = platform::FileURL::fromArgument(argument);
    return url ? url->path() : std::string();
}

// stat follows links, so a linked folder named as an argument is walked, while one met inside a
// folder is not.
bool isFolder(const std::string& path)
{
    struct stat status { };
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

BatchInputs collectBatchInputs(const std::vector<std::string>& arguments, Recursion recursion)
{
    BatchInputs inputs;
    for (const std::string& argument : arguments) {
        const std::string path = pathOf(argument);
        // A missing file, or an argument that gives no path, also lands in the else branch and is
        // kept as typed, so that the failure shows up when it is opened.
        if (isFolder(path))
            walkFolder(path, argument, recursion, inputs);
        else
            inputs.files.push_back({ argument, lastComponent(path.empty() ? argument : path), argument });
    }
    return inputs;
}

std::string findOutputCollision(const std::vector<BatchFile>& files, const std::string& suffix)
{
    std::unordered_map<std::string, const BatchFile*> owners;
    for (const BatchFile& file : files) {
        // emplace leaves an existing entry alone, so `place` is the earlier file. With the suffix
        // ".png", a/x.txt and b/x.txt both give "x.txt.png" and are refused.
        const auto [place, added] = owners.emplace(file.name + suffix, &file);
        if (!added)
            return "\u201C" + place->second->shownName + "\u201D and \u201C" + file.shownName
                + "\u201D would both be written to \u201C" + place->first + "\u201D; nothing was written";
    }
    return {};
}
