#pragma once

#include "platform/quicklook/PreviewReply.h"

#include <mutex>
#include <thread>
#include <vector>

// Answers every data-based preview request with the same plain-text reply.
class PreviewProvider : public platform::PreviewProviding {
public:
    ~PreviewProvider() override;

    // Completes in a task of its own, on another thread.
    void providePreviewForFileRequest(
        const platform::FilePreviewRequest& request, const platform::PreviewReplyCompletion& completion) override;

private:
    // The running tasks, joined before the provider goes away.
    std::mutex m_tasksMutex;
    std::vector<std::jthread> m_tasks;
};
