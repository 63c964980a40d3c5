/*
 * Turns the text of a measurement file into a QLMeasurementFile, or throws a QLDocumentError. Text
 * with the plain table's layout and no CGATS structure goes to its own parser; the rest is read
 * into a sheet whose fields are sorted into columns. The columns, the stated viewing conditions
 * and the sheet type decide one colour source for the whole file, and that choice governs which
 * cells are read as numbers. Scale and white are judged only after the rows are read, because they
 * depend on the values of all patches, and the patch colours are filled last.
 */
#include "measurement/parseMeasurementFile.h"

#include "measurement/CgatsSheet.h"
#include "measurement/MeasurementColors.h"
#include "measurement/MeasurementFields.h"
#include "measurement/MeasurementRows.h"
#include "measurement/PlainTable.h"
#include "measurement/WavelengthBands.h"
#include "model/QLDocumentError.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <array>

namespace {

// Text that is not valid UTF-8 is taken as Latin-1, where every byte stands for a character, so no
// keyword or value is refused for its encoding.
std::string utf8Text(std::string text)
{
    return platform::text::isValidUtf8(text) ? text : platform::text::latin1ToUtf8(text);
}

// Argyll's target files: the patches to print, with the values a profile
// expects at most, never measured.
bool isTargetSheet(std::string_view sheetType)
{
    // Blanks around the type and its case do not matter: " cti1 " counts as CTI1.
    const std::string type = platform::text::asciiUppercased(platform::text::trimmedBlanks(sheetType));
    return type == "CTI1" || type == "CTI2";
}

std::string rangeText(int first, int last)
{
    return std::to_string(first) + " to " + std::to_string(last) + " nm";
}

// The spectral fields as they give colours: weights when they span enough
// of the visible range.
struct NamedSpectra {
    // Never set together with tooNarrow; when neither is set, the sheet has no wavelength columns.
    std::optional<SpectralWeights> weights;
    bool tooNarrow = false;
};

// The empty check comes first because the span of no wavelengths means nothing. A span below the
// minimum is only flagged, not thrown, since the file may still have L*a*b*, XYZ or device values
// to show.
NamedSpectra namedSpectra(const MeasurementColumns& columns, SpectrumKind kind)
{
    NamedSpectra spectra;
    const std::vector<int>& nm = columns.wavelengths;
    if (nm.empty())
        return spectra;
    if (spannedNm(nm) < kMinimumSpannedNm) {
        spectra.tooNarrow = true;
        return spectra;
    }
    spectra.weights = spectralWeights(nm, kind);
    return spectra;
}

// The columns whose cells are numbers for the colour source.
std::vector<std::size_t> numberColumns(const MeasurementColumns& columns, QLColorSource source)
{
    // Device columns count whatever the source. The lab and xyz columns are dereferenced
    // unchecked, so `source` must be one that was chosen because those columns exist.
    std::vector<std::size_t> result = columns.device;
    if (source == QLColorSource::lab)
        result.insert(result.end(), columns.lab->begin(), columns.lab->end());
    if (source == QLColorSource::xyz)
        result.insert(result.end(), columns.xyz->begin(), columns.xyz->end());
    if (source == QLColorSource::spectra) {
        result.insert(result.end(), columns.spectral.begin(), columns.spectral.end());
        for (const auto& pair : columns.spectralPairs)
            result.insert(result.end(), pair.begin(), pair.end());
    }
    return result;
}

} // namespace

// Serves as text for the user and as the flag that isShownRelativeToWhite looks for by
// whole-string comparison, so the note must be added from this constant and left unedited in the
// file's notes.
const std::string kRelativeToWhiteNote = "absolute XYZ (a Y above 105), shown relative to the white";

bool isShownRelativeToWhite(const QLMeasurementFile& file)
{
    return std::find(file.notes.begin(), file.notes.end(), kRelativeToWhiteNote) != file.notes.end();
}

QLMeasurementFile parseMeasurementFile(std::string_view text)
{
    // CGATS wins when both layouts fit: the plain parser gets the text only if it has no CGATS
    // structure.
    if (!hasCgatsStructure(text) && isPlainTableText(text))
        return parsePlainTable(text);
    CgatsReadResult result = readCgatsSheet(text);
    if (!result.sheet) {
        if (result.failure == CgatsFailure::tooLarge)
            throw QLDocumentError::measurementTooLarge(result.limit);
        throw QLDocumentError::notAMeasurementFile();
    }
    // Refers into `result`, which has to stay alive until the end of the function.
    const CgatsSheet& sheet = *result.sheet;

    QLMeasurementFile file;
    file.format = utf8Text(sheet.sheetType);
    if (file.format.empty())
        file.format = "CGATS";
    file.properties.reserve(sheet.properties.size());
    for (const auto& [keyword, value] : sheet.properties)
        file.properties.emplace_back(utf8Text(keyword), utf8Text(value));
    file.notes = sheet.notes;

    const MeasurementColumns columns = measurementColumns(sheet.fields);
    const Viewing viewing = viewingOf(file.properties);
    const bool display = isDisplayFile(file.properties);
    const SpectrumKind spectrumKind = display ? SpectrumKind::emission : SpectrumKind::reflectance;
    const NamedSpectra named = namedSpectra(columns, spectrumKind);
    // Wavelength and value pairs inside the rows count only when there are no named spectral
    // columns. Their range is not known yet, so too narrow a span among them shows up only after
    // the rows are read.
    const bool spectra = named.weights || (columns.spectral.empty() && !columns.spectralPairs.empty());
    const DeviceChannels channels = deviceChannelsOf(sheet.fields, columns.device);
    file.deviceFields.reserve(columns.device.size());
    for (std::size_t column : columns.device)
        file.deviceFields.push_back(sheet.fields[column]);
    const bool hasDevice = channels.kind != DeviceChannels::Kind::none;

    // A target previews its device values. Otherwise the file's own L*a*b*
    // or XYZ first, else its spectra; where it states another illuminant or
    // observer than D50 and 2°, its spectra first.
    if (isTargetSheet(sheet.sheetType) && hasDevice)
        file.colorSource = QLColorSource::deviceValues;
    else if (spectra && !viewing.isD50TwoDegree())
        file.colorSource = QLColorSource::spectra;
    else if (columns.lab)
        file.colorSource = QLColorSource::lab;
    else if (columns.xyz)
        file.colorSource = QLColorSource::xyz;
    else if (spectra)
        file.colorSource = QLColorSource::spectra;
    else if (named.tooNarrow)
        throw QLDocumentError::spectraTooNarrow(rangeText(columns.wavelengths.front(), columns.wavelengths.back()));
    else if (hasDevice)
        file.colorSource = QLColorSource::deviceValues;
    else
        throw QLDocumentError::noMeasuredColors();
    // The weights are tested before front() and back() are called, as they exist only when `nm` is
    // not empty. Spectra from 420 to 700 nm get the note because 420 is above 400; spectra from
    // 380 to 730 nm do not.
    const std::vector<int>& nm = columns.wavelengths;
    if (file.colorSource == QLColorSource::spectra && named.weights && (nm.front() > 400 || nm.back() < 700))
        addNote(file.notes, "the spectra span " + rangeText(nm.front(), nm.back()) + "; beyond it their end values are held");
    if (!viewing.isD50TwoDegree() && file.colorSource != QLColorSource::spectra
        && file.colorSource != QLColorSource::deviceValues)
        file.viewingCondition = viewing.description();

    // Holds pointers to `columns` and to the weights in `named`, so both must outlive the reading
    // of the rows. The weights are null when the spectra come as pairs. Decimal commas are judged
    // only on the columns that hold numbers for the chosen source.
    const RowSource source { file.colorSource, &columns, named.weights ? &*named.weights : nullptr, spectrumKind,
        writesDecimalCommas(sheet, numberColumns(columns, file.colorSource)) };
    ReadRows rows = readMeasurementRows(sheet, source, file.notes);
    noteSetCount(sheet, rows.sets, file.notes);
    // Tested before the general refusal below, so that the error can name the range that was too
    // short.
    if (rows.patches.empty() && rows.narrowSpectrum)
        throw QLDocumentError::spectraTooNarrow(rangeText((*rows.narrowSpectrum)[0], (*rows.narrowSpectrum)[1]));
    // Rows were there but none gave a patch. A sheet without any rows is not refused here.
    if (rows.patches.empty() && !sheet.rows.empty())
        throw QLDocumentError::notAMeasurementFile();

    // Runs parallel to file.patches: the colour at an index belongs to the patch at the same
    // index, so neither list may be filtered or reordered alone.
    std::vector<std::array<double, 3>> colors;
    colors.reserve(rows.patches.size());
    file.patches.reserve(rows.patches.size());
    for (RawPatch& patch : rows.patches) {
        colors.push_back(patch.color);
        file.patches.push_back(std::move(patch.patch));
    }
    ColorInputs inputs { file.colorSource, display, channels, {}, false };
    inputs.deviceFields = file.deviceFields;
    if (file.colorSource == QLColorSource::spectra) {
        // A perfect white gives the same for every set of wavelengths: the
        // interpolation of a constant is that constant.
        inputs.spectralWhite = spectralWeights(std::array { 500 }, spectrumKind).white;
        // One decision for the whole file, so that all its patches share a scale.
        inputs.spectraInPercent
            = spectraInPercent(file.properties, columns.pairScale, rows.spectralValues, rows.spectralValuesAbove);
    }
    // A display's XYZ skip both tests and leave both flags false. Otherwise at most one is set,
    // since the unit scale is considered only when the values are not absolute.
    if (file.colorSource == QLColorSource::xyz && !display) {
        inputs.absoluteXyz = isAbsoluteXyz(colors);
        inputs.xyzOnUnitScale = !inputs.absoluteXyz && xyzOnUnitScale(file.properties, colors);
        if (inputs.absoluteXyz)
            addNote(file.notes, kRelativeToWhiteNote);
    }
    fillPatchColors(inputs, colors, file.patches);
    return file;
}

