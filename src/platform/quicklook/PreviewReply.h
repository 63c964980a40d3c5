#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/quicklook/HostError.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class ContentType { plainText };
enum class StringEncoding { utf8, isoLatin1 };

// A data-based preview: the host runs `makeData` when it wants the bytes.
class PreviewReply {
public:
    using DataCreation = std::function<std::string(PreviewReply&)>;

    PreviewReply(ContentType contentType, Size contentSize, DataCreation makeData);

    ContentType contentType() const { return m_contentType; }
    Size contentSize() const { return m_contentSize; }
    // Set by the data-creation callback for text; absent before it runs.
    std::optional<StringEncoding> stringEncoding() const { return m_stringEncoding; }
    void setStringEncoding(StringEncoding encoding) { m_stringEncoding = encoding; }

    // Runs the data-creation callback for this reply.
    std::string data();

private:
    ContentType m_contentType;
    Size m_contentSize;
    DataCreation m_makeData;
    std::optional<StringEncoding> m_stringEncoding;
};

// The request of a data-based preview; answered whatever it holds.
struct FilePreviewRequest {
    std::string url;
};

using PreviewReplyCompletion = std::function<void(std::optional<PreviewReply>, std::optional<HostError>)>;

// What the host asks of a data-based previewer.
class PreviewProviding {
public:
    virtual ~PreviewProviding() = default;
    virtual void providePreviewForFileRequest(
        const FilePreviewRequest& request, const PreviewReplyCompletion& completion)
        = 0;
};

} // namespace platform
