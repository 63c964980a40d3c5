/*
 * Builds each error's user-visible message once, when the error is made. The named factories are
 * the only way in from outside, as the constructor is private; each pairs its case with the
 * payload that the message needs, or with an empty one. Comparison uses case and payload, from
 * which the message follows.
 */
#include "model/QLDocumentError.h"

#include <utility>

namespace {

std::string describe(QLDocumentError::Case errorCase, const std::string& payload)
{
    // There is no default, so a compiler that warns about unhandled enumerators can point out a
    // case added without a message.
    switch (errorCase) {
    case QLDocumentError::Case::unsupportedType:
        // A bare "." would read as a typo; without an extension the
        // message says so in words.
        if (payload.empty())
            return "Unsupported file type: the file name has no extension.";
        // The quotes are U+201C and U+201D.
        return "Unsupported file type \u201C." + payload + "\u201D.";
    case QLDocumentError::Case::decodeFailed:
        // The label follows "as a", so it has to read well after that article.
        return "Could not read the file as a " + payload + ".";
    case QLDocumentError::Case::notText:
        return "The file is not readable as text.";
    case QLDocumentError::Case::notAQuadFile:
        return "The file is not a valid QuadToneRIP .quad curve file.";
    case QLDocumentError::Case::notAMeasurementFile:
        return "The file is not a valid CGATS or IT8 measurement file.";
    case QLDocumentError::Case::noMeasuredColors:
        return "The measurement file holds no L*a*b*, XYZ, spectral or device values.";
    case QLDocumentError::Case::measurementTooLarge:
        return "The measurement file is too large to read: " + payload + ".";
    case QLDocumentError::Case::spectraTooNarrow:
        return "The spectra span only " + payload + ", too little of 400 to 700 nm to give colors.";
    }
    // Reached only by a value that no case above handles, which would leave the message empty.
    return {};
}

} // namespace

// Members are initialised in the order of their declaration, so m_description must stay declared
// last. It reads m_payload, because the parameter has already been moved from.
QLDocumentError::QLDocumentError(Case errorCase, std::string payload)
    : m_case(errorCase)
    , m_payload(std::move(payload))
    , m_description(describe(m_case, m_payload))
{
}

QLDocumentError QLDocumentError::unsupportedType(std::string extension)
{
    return { Case::unsupportedType, std::move(extension) };
}

QLDocumentError QLDocumentError::decodeFailed(std::string label)
{
    return { Case::decodeFailed, std::move(label) };
}

QLDocumentError QLDocumentError::notText()
{
    return { Case::notText, {} };
}

QLDocumentError QLDocumentError::notAQuadFile()
{
    return { Case::notAQuadFile, {} };
}

QLDocumentError QLDocumentError::notAMeasurementFile()
{
    return { Case::notAMeasurementFile, {} };
}

QLDocumentError QLDocumentError::noMeasuredColors()
{
    return { Case::noMeasuredColors, {} };
}

QLDocumentError QLDocumentError::measurementTooLarge(std::string limit)
{
    return { Case::measurementTooLarge, std::move(limit) };
}

QLDocumentError QLDocumentError::spectraTooNarrow(std::string range)
{
    return { Case::spectraTooNarrow, std::move(range) };
}
