#include "loading/loadDocument.h"

#include "loading/assembleDocument.h"
#include "loading/DocumentKinds.h"
#include "loading/decodeFileText.h"
#include "measurement/isMeasurementText.h"
#include "measurement/parseMeasurementFile.h"
#include "model/QLDocumentError.h"
#include "platform/io/FileReadError.h"
#include "platform/io/readWholeFile.h"
#include "platform/json/JsonDocument.h"
#include "platform/text/Text.h"

#include <algorithm>
#include "quad/parseQuadFile.h"

#include <limits>
#include <new>

namespace {

using platform::json::Document;
using platform::json::ParseStatus;
using platform::json::TextUse;

// The bytes are read for this parse alone, so the walk may give them back as
// it decodes.
Document parseJSON(const platform::FileURL& url, const platform::FileBytes& bytes)
{
    Document document = Document::parse(bytes.view(), platform::FileBytes::kSpareBytes, TextUse::walkOnce);
    if (document.status() == ParseStatus::tooLarge)
        throw platform::FileReadError(url.path(), platform::FileReadError::Reason::tooLarge);
    return document;
}

template <class Record>
Record decodeOrFail(Document&& document, const char* label)
{
    std::optional<Record> record = platform::json::decodeRecord<Record>(document);
    if (!record)
        throw QLDocumentError::decodeFailed(label);
    return std::move(*record);
}

QLDocument loadKvr(Document&& document, const std::string& baseName)
{
    // A version of 3 or more means version 3; anything else, a malformed
    // text included, means version 1. The version is peeked at without
    // reading the samples, so that a large profile is read once.
    const std::optional<QLVersionProbe> probe = platform::json::peekRecord<QLVersionProbe>(document);
    if (probe && probe->version && *probe->version >= 3) {
        if (std::optional<QLKVRv3JSON> profile = platform::json::decodeRecord<QLKVRv3JSON>(document))
            return { assembleKvrV3(std::move(*profile), baseName) };
        // A malformed text is a version 1 profile that cannot be read.
        if (document.status() == ParseStatus::ok)
            throw QLDocumentError::decodeFailed("V3 KVR profile");
    }
    return { assembleKvrV1(decodeOrFail<QLKVRv1JSON>(std::move(document), "KVR ink profile"), baseName) };
}

bool isMeasurementExtension(const std::string& extension)
{
    return std::find(kMeasurementExtensions.begin(), kMeasurementExtensions.end(), extension) != kMeasurementExtensions.end();
}

// Measurement text is UTF-8, else Latin-1, as .quad text is.
QLDocument loadMeasurement(const platform::FileURL& url, const std::string& baseName, const platform::FileBytes& bytes)
{
    if (bytes.size() > kMaximumMeasurementBytes)
        throw platform::FileReadError(url.path(), platform::FileReadError::Reason::tooLarge);
    std::string latin1Text;
    return { QLDocument::Measurement { baseName, parseMeasurementFile(decodeFileText(bytes.view(), latin1Text)) } };
}

// What may be read of a file of this name: a measurement file (and a .txt
// or extensionless file, which can be nothing else) no more than its
// reader takes, refused before it is read.
std::size_t maximumBytesOf(const std::string& extension)
{
    if (isMeasurementExtension(extension) || extension == "txt" || extension.empty())
        return kMaximumMeasurementBytes;
    return std::numeric_limits<std::size_t>::max();
}

QLDocument loadKnownKind(const platform::FileURL& url, const std::string& extension, const std::string& baseName,
    const platform::FileBytes& bytes)
{
    if (extension == "kvr")
        return loadKvr(parseJSON(url, bytes), baseName);
    if (extension == "kvrc")
        return { assembleKvrc(decodeOrFail<QLKVRComponentJSON>(parseJSON(url, bytes), "KVR ink component"), baseName) };
    if (extension == "quad") {
        std::string latin1Text;
        return { QLDocument::Quad { baseName, parseQuadFile(decodeFileText(bytes.view(), latin1Text)) } };
    }
    if (extension == "vlp")
        return { assembleVlp(decodeOrFail<QLVLPJSON>(parseJSON(url, bytes), "VLP linearization process"), baseName) };
    if (extension == "vrx")
        return { assembleVrx(decodeOrFail<QLVRXJSON>(parseJSON(url, bytes), "VardaneChrome Profile"), baseName) };
    // Any other .txt stays unsupported. A name without an extension is read
    // by its content too, because the desktop's type database (our content
    // match) calls such a file a measurement file, and its thumbnail and
    // "Open With" must then work.
    if (isMeasurementExtension(extension)
        || ((extension == "txt" || extension.empty()) && isMeasurementText(bytes.view())))
        return loadMeasurement(url, baseName, bytes);
    throw QLDocumentError::unsupportedType(extension);
}

} // namespace

QLDocument loadDocument(const platform::FileURL& url)
{
    try {
        const std::string extension = platform::text::lowercased(url.pathExtension());
        const std::string baseName = url.baseName();
        // Read first: an unreadable file is a read error whatever its name.
        const platform::FileBytes bytes = platform::readWholeFile(url, maximumBytesOf(extension));
        return loadKnownKind(url, extension, baseName, bytes);
    } catch (const std::bad_alloc&) {
        // A file whose content does not fit in memory could not be read.
        throw platform::FileReadError(url.path(), platform::FileReadError::Reason::tooLarge);
    }
}
