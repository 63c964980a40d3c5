/*
 * Renders a list of files into one folder. The checks that can refuse the whole batch come first,
 * then the folder is made, then workers draw and write one file each. A file's failure travels as
 * a message string, empty for success, and the workers share only the failure flag and the
 * progress display.
 */
#include "BatchRender.h"

#include "AtomicFile.h"
#include "WorkerPool.h"

#include "platform/io/RuntimeLibrary.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

// Makes the folder and any missing above it; the message when it cannot.
std::string makeFolder(const std::string& path)
{
    // Makes each prefix in turn: "a/b/c" gives "a", "a/b" and "a/b/c". The search starts at 1 so
    // that the root of "/tmp/x" is not taken for an empty prefix.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        // EEXIST also comes back when a plain file has that name, which is why the finished path
        // is checked with stat below.
        if (!prefix.empty() && mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
            return "cannot make the folder \u201C" + prefix + "\u201D: " + std::strerror(errno);
        if (slash == std::string::npos)
            break;
    }
    struct stat status { };
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return "\u201C" + path + "\u201D is not a folder";
    return {};
}

std::string folderPrefix(const std::string& folder)
{
    // An empty folder stays empty; adding a slash would turn a relative name into one at the root.
    return folder.empty() || folder.ends_with('/') ? folder : folder + "/";
}

// The file's image written, or the message saying why not.
std::string renderOne(const BatchFile& file, const std::string& output, const ImageSettings& settings)
{
    try {
        std::string error;
        // Drawing is finished before the writer is made. Writers take turns on one lock, so
        // drawing inside that turn would make the workers wait for each other.
        const auto bytes = renderPreviewImage(file.input, settings, error);
        if (!bytes)
            return error;
        return writeFileAtomically(output, *bytes);
    } catch (const std::bad_alloc&) {
        return "not enough memory to draw the preview";
    } catch (const platform::LibraryLoadError& error) {
        return error.message();
    }
}

} // namespace

std::string imageSuffix(platform::ImageFormat format)
{
    switch (format) {
    case platform::ImageFormat::png: return ".png";
    case platform::ImageFormat::svg: return ".svg";
    case platform::ImageFormat::pdf: return ".pdf";
    }
    return {};
}

int runBatchRender(const BatchRenderRequest& request)
{
    const BatchInputs inputs = collectBatchInputs(request.inputs, request.recursion);
    const std::string suffix = imageSuffix(request.settings.format);
    if (const std::string collision = findOutputCollision(inputs.files, suffix); !collision.empty())
        return fail(collision);
    // With unreadable folders but no files the run goes on, so that those errors are reported and
    // the status is 1.
    if (inputs.files.empty() && inputs.errors.empty())
        return fail("no files to preview");
    if (const std::string error = makeFolder(request.outputFolder); !error.empty())
        return fail(error);

    // Set before the workers start, so that none begins drawing under an earlier appearance.
    platform::Appearance::setCurrent(request.settings.appearance);
    const std::string folder = folderPrefix(request.outputFolder);
    // Atomic because several workers may set it at once. It starts true when a folder could not be
    // read, even if every file then succeeds.
    std::atomic<bool> anyFailed = !inputs.errors.empty();
    Progress progress(inputs.files.size(), request.quiet);
    for (const std::string& error : inputs.errors)
        progress.reportError(error);
    runOnWorkers(inputs.files.size(), request.workers, [&](std::size_t index) {
        const BatchFile& file = inputs.files[index];
        // The file's own extension stays in the name: "a.txt" becomes "a.txt.png", so it does not
        // clash with "a.csv".
        if (const std::string error = renderOne(file, folder + file.name + suffix, request.settings); !error.empty()) {
            anyFailed = true;
            progress.reportError(file.shownName + ": " + error);
        }
        progress.fileDone();
    });
    progress.finish();
    return anyFailed ? 1 : 0;
}
