/*
 * Answers each request on a new thread that builds the reply and calls the completion; a list
 * under a mutex holds the threads until the destructor joins them.
 */
#include "extension/PreviewProvider.h"

PreviewProvider::~PreviewProvider()
{
    const std::lock_guard lock(m_tasksMutex);
    m_tasks.clear(); // joins
}

void PreviewProvider::providePreviewForFileRequest(
    const platform::FilePreviewRequest&, const platform::PreviewReplyCompletion& completion)
{
    const std::lock_guard lock(m_tasksMutex);
    // Captures a copy, as the caller's reference may be gone when the thread runs.
    m_tasks.emplace_back([completion] {
        platform::PreviewReply reply(platform::ContentType::plainText, { 800, 800 }, [](platform::PreviewReply& self) {
            self.setStringEncoding(platform::StringEncoding::utf8);
            return std::string("Hello world");
        });
        completion(std::move(reply), std::nullopt);
    });
}
