/*
 * Sorts the field names of a measurement file into roles and returns the column numbers for each.
 * measurementColumns looks up the id and the two colour triples by name, then walks the list once
 * to collect device fields, spectral bands and wavelength-value pairs. The bands are sorted and
 * stripped of repeats at the end. The results are indexes into the list passed in, so they hold
 * just for rows laid out in that same order.
 */
#include "measurement/MeasurementFields.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <charconv>

namespace {

using platform::text::asciiUppercased;

bool sameField(std::string_view a, std::string_view b)
{
    return platform::text::equalIgnoringAsciiCase(a, b);
}

// Upper-case and without underscores: SampleID, Sample_ID and SAMPLE_ID are
// one name.
std::string squeezed(std::string_view field)
{
    std::string result;
    for (char c : field) {
        if (c != '_')
            result += asciiUppercased(c);
    }
    return result;
}

std::optional<std::size_t> columnOf(const std::vector<std::string>& fields, std::string_view field)
{
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const std::string& name) { return sameField(name, field); });
    if (found == fields.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - fields.begin());
}

// All three or nothing: a file with LAB_L and LAB_A but no LAB_B has no usable colour, so the
// caller never sees a partial triple.
std::optional<std::array<std::size_t, 3>> columnsOf(const std::vector<std::string>& fields, std::array<std::string_view, 3> names)
{
    std::array<std::size_t, 3> columns {};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto column = columnOf(fields, names[i]);
        if (!column)
            return std::nullopt;
        columns[i] = *column;
    }
    return columns;
}

std::optional<std::size_t> idColumn(const std::vector<std::string>& fields)
{
    // The names are the outer loop, so their order outranks the column order: a SAMPLE_ID in
    // column 5 wins over a SAMPLE_NAME in column 0.
    for (std::string_view name : { "SAMPLEID", "SAMPLENAME", "SAMPLELOC" }) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // The length test spares building a squeezed copy of long fields. The longest usual
            // spelling, SAMPLE_NAME, has 11 characters.
            if (fields[i].size() <= 12 && squeezed(fields[i]) == name)
                return i;
        }
    }
    return std::nullopt;
}

// No result means the field is not the value half of a pair; `unstated` means that it is, but says
// nothing of its scale.
std::optional<SpectralScale> pairValueScale(std::string_view field)
{
    if (sameField(field, "SPECTRAL_VAL"))
        return SpectralScale::unstated;
    if (sameField(field, "SPECTRAL_PCT"))
        return SpectralScale::percent;
    if (sameField(field, "SPECTRAL_DEC"))
        return SpectralScale::fraction;
    return std::nullopt;
}

} // namespace

bool isDeviceField(std::string_view field)
{
    const auto underscore = field.find('_');
    const std::string_view prefix = field.substr(0, underscore);
    if (sameField(prefix, "GRAY") || sameField(prefix, "GREY"))
        return true;
    // An empty prefix must be turned away here, since all_of at the end is true for an empty range
    // and "_X" would pass as a device field.
    if (underscore == std::string_view::npos || prefix.empty())
        return false;
    // "6CLR_1": the channels of an n-colour device.
    if (prefix.size() > 3 && sameField(prefix.substr(prefix.size() - 3), "CLR")
        && std::all_of(prefix.begin(), prefix.end() - 3, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }))
        return true;
    // RGB_, CMYK_, CMY_, CMYKOG_ and their kin: a prefix of colorant letters.
    return std::all_of(prefix.begin(), prefix.end(), [](char c) {
        // LAB_, XYZ_ and SPECTRAL_ fields fail on their L, X and S, which are not in this set.
        // Adding a letter could make such a field count as a device value.
        return std::string_view("RGBCMYKOVW").find(asciiUppercased(c)) != std::string_view::npos;
    });
}

std::optional<int> spectralWavelength(std::string_view field)
{
    std::string_view digits;
    // Longer prefixes stand before the shorter ones they begin with, as the first match ends the
    // search. With SPECTRAL_ first, SPECTRAL_NM_380 would leave "NM_380" and be refused.
    for (std::string_view prefix : { "SPECTRAL_NM_", "SPECTRAL_NM", "SPECTRAL_", "SPEC_", "NM_", "NM" }) {
        if (platform::text::startsWithIgnoringAsciiCase(field, prefix)) {
            digits = field.substr(prefix.size());
            break;
        }
    }
    // Three digits, the visible range and a little beyond it.
    if (digits.size() != 3 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int nm = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), nm);
    if (nm < 300 || nm > 900)
        return std::nullopt;
    return nm;
}

MeasurementColumns measurementColumns(const std::vector<std::string>& fields)
{
    MeasurementColumns columns;
    columns.id = idColumn(fields);
    columns.lab = columnsOf(fields, { "LAB_L", "LAB_A", "LAB_B" });
    columns.xyz = columnsOf(fields, { "XYZ_X", "XYZ_Y", "XYZ_Z" });
    std::vector<std::pair<int, std::size_t>> bands;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (isDeviceField(fields[i])) {
            columns.device.push_back(i);
        } else if (const auto nm = spectralWavelength(fields[i])) {
            bands.emplace_back(*nm, i);
        } else if (sameField(fields[i], "SPECTRAL_NM") && i + 1 < fields.size()) {
            // A SPECTRAL_NM without a value field right after it is dropped, and the next field is
            // then judged by itself.
            if (const auto scale = pairValueScale(fields[i + 1])) {
                columns.spectralPairs.push_back({ i, i + 1 });
                if (*scale != SpectralScale::unstated)
                    columns.pairScale = *scale;
                // Steps over the value field, which this pair has used up.
                ++i;
            }
        }
    }
    // Stable, so columns with the same wavelength stay in file order and the loop below keeps the
    // first. Bands 400, 380, 400 become 380 and the first 400, with `wavelengths` and `spectral`
    // matching entry for entry.
    std::stable_sort(bands.begin(), bands.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [nm, column] : bands) {
        if (!columns.wavelengths.empty() && columns.wavelengths.back() == nm)
            continue;
        columns.wavelengths.push_back(nm);
        columns.spectral.push_back(column);
    }
    return columns;
}
