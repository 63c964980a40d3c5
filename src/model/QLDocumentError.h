#pragma once

#include <exception>
#include <string>

// The error that loading raises when a file is refused. Its message is what
// the user sees in place of the preview.
class QLDocumentError : public std::exception {
public:
    enum class Case { unsupportedType, decodeFailed, notText, notAQuadFile, notAMeasurementFile, noMeasuredColors,
        measurementTooLarge, spectraTooNarrow };

    // `extension` lower-cased, without the dot.
    static QLDocumentError unsupportedType(std::string extension);
    // `label` names the format the file failed to decode as.
    static QLDocumentError decodeFailed(std::string label);
    static QLDocumentError notText();
    static QLDocumentError notAQuadFile();
    // The CGATS / IT8 parser refused the text, or a value it needs is missing
    // or not a number.
    static QLDocumentError notAMeasurementFile();
    // A measurement file with neither colours (L*a*b*, XYZ, spectra) nor
    // the device values of a target.
    static QLDocumentError noMeasuredColors();
    // A measurement file past one of the reader's limits; `limit` says
    // which ("more than 2048 fields").
    static QLDocumentError measurementTooLarge(std::string limit);
    // A measurement file whose only colours are spectra that span too
    // little of the visible range; `range` is theirs ("620 to 700 nm").
    static QLDocumentError spectraTooNarrow(std::string range);

    Case errorCase() const { return m_case; }
    // The extension or the label; empty for the cases without one.
    const std::string& payload() const { return m_payload; }

    // The user-visible message, UTF-8, never empty.
    const std::string& errorDescription() const { return m_description; }
    const char* what() const noexcept override { return m_description.c_str(); }

    bool operator==(const QLDocumentError& other) const
    {
        return m_case == other.m_case && m_payload == other.m_payload;
    }

private:
    QLDocumentError(Case errorCase, std::string payload);

    Case m_case;
    std::string m_payload;
    std::string m_description;
};
