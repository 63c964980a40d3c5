/*
 * Loads a file, builds its view and puts that into a root view made on first use. Loading and
 * building come before any change to the root view, and their known errors become host errors with
 * a domain and a code.
 */
#include "extension/PreviewViewController.h"

#include "loading/loadDocument.h"
#include "model/QLDocumentError.h"
#include "platform/io/FileReadError.h"
#include "ui/PreviewBuilder.h"

namespace {

// How our errors reach the host: the domain names the error type, the code
// its case (counting from 1), the description is the message the user sees.
constexpr const char* documentErrorDomain = "inkpeek.QLDocumentError";
constexpr const char* fileReadErrorDomain = "inkpeek.FileReadError";

platform::HostError notAFileURL(const std::string& url)
{
    // Code 0 is kept for this case, because the reasons of a read error are sent as their value
    // plus one.
    return { fileReadErrorDomain, 0, "The address \u201C" + url + "\u201D does not name a local file." };
}

} // namespace

platform::View& PreviewViewController::view()
{
    if (!m_view)
        loadView();
    return *m_view;
}

// The preferred size is set only here, so it keeps its default until the root view is first asked
// for.
void PreviewViewController::loadView()
{
    m_view = std::make_unique<platform::View>(rootFrame);
    m_preferredContentSize = rootFrame.size;
}

void PreviewViewController::preparePreviewOfFile(const std::string& url, const platform::PreviewCompletion& completion)
{
    const auto fileURL = platform::FileURL::fromArgument(url);
    if (!fileURL)
        return completion(notAFileURL(url));

    std::unique_ptr<platform::View> preview;
    try {
        // The document lives only until its view is built.
        preview = makePreviewView(loadDocument(*fileURL));
    } catch (const QLDocumentError& error) {
        return completion(platform::HostError::fromException(
            error, documentErrorDomain, static_cast<long>(error.errorCase()) + 1));
    } catch (const platform::FileReadError& error) {
        return completion(
            platform::HostError::fromException(error, fileReadErrorDomain, static_cast<long>(error.reason()) + 1));
    }
    // Installed before the completion runs, so that the host finds the new content already in
    // place.
    installPreviewView(std::move(preview));
    completion(std::nullopt);
}

void PreviewViewController::installPreviewView(std::unique_ptr<platform::View> preview)
{
    platform::View& root = view();
    // The front child is looked up afresh on each turn, because removing one changes the list
    // being walked.
    while (!root.children().empty())
        root.removeChild(*root.children().front());
    auto& installed = root.addChild(std::move(preview));
    installed.pinToParent(previewMargins);
}
