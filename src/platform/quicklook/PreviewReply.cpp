/*
 * Keeps a preview's type and size, and defers making its bytes until data() runs.
 */
#include "platform/quicklook/PreviewReply.h"

namespace platform {

PreviewReply::PreviewReply(ContentType contentType, Size contentSize, DataCreation makeData)
    : m_contentType(contentType)
    , m_contentSize(contentSize)
    , m_makeData(std::move(makeData))
{
}

std::string PreviewReply::data()
{
    // Nothing is cached: each call runs the callback again. Calling an empty std::function would
    // throw.
    return m_makeData ? m_makeData(*this) : std::string();
}

} // namespace platform
