#include "measurement/parseMeasurementFile.h"

#include "measurement/CgatsRow.h"
#include "measurement/CgatsSheet.h"
#include "measurement/MeasurementColors.h"
#include "measurement/PlainTable.h"
#include "measurement/WavelengthBands.h"
#include "model/QLDocumentError.h"
#include "platform/text/Text.h"
#include "platform/text/readPlainDecimal.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameField(std::string_view a, std::string_view b)
{
    return platform::text::equalIgnoringAsciiCase(a, b);
}

std::optional<std::size_t> columnOf(const std::vector<std::string>& fields, std::string_view field)
{
    const auto found
        = std::find_if(fields.begin(), fields.end(), [&](const std::string& name) { return sameField(name, field); });
    if (found == fields.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - fields.begin());
}

std::optional<std::array<std::size_t, 3>> columnsOf(
    const std::vector<std::string>& fields, std::array<std::string_view, 3> names)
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

struct Columns {
    std::optional<std::size_t> id;
    std::vector<std::size_t> device;
    std::optional<std::array<std::size_t, 3>> lab;
    std::optional<std::array<std::size_t, 3>> xyz;
    // Spectral fields in ascending wavelength, each wavelength once.
    std::vector<std::size_t> spectral;
    std::vector<int> wavelengths;
};

Columns findColumns(const std::vector<std::string>& fields)
{
    Columns columns;
    columns.id = columnOf(fields, "SAMPLE_ID");
    if (!columns.id)
        columns.id = columnOf(fields, "SAMPLE_NAME");
    columns.lab = columnsOf(fields, { "LAB_L", "LAB_A", "LAB_B" });
    columns.xyz = columnsOf(fields, { "XYZ_X", "XYZ_Y", "XYZ_Z" });
    std::vector<std::pair<int, std::size_t>> bands;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (isDeviceField(fields[i]))
            columns.device.push_back(i);
        else if (const auto nm = spectralWavelength(fields[i]))
            bands.emplace_back(*nm, i);
    }
    std::stable_sort(bands.begin(), bands.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [nm, column] : bands) {
        if (!columns.wavelengths.empty() && columns.wavelengths.back() == nm)
            continue;
        columns.wavelengths.push_back(nm);
        columns.spectral.push_back(column);
    }
    return columns;
}

// What one row gave before the file-wide choices (the scale, the white)
// are made.
struct RawPatch {
    QLMeasurementPatch patch;
    std::array<double, 3> color {};
};

class RowReader {
public:
    RowReader(const CgatsSheet& sheet, const Columns& columns, QLColorSource source,
        const std::optional<SpectralWeights>& weights)
        : m_sheet(sheet)
        , m_columns(columns)
        , m_source(source)
        , m_weights(weights)
        , m_roles(sheet.fields.size())
    {
        if (columns.id)
            m_roles[*columns.id] = { Role::id, 0 };
        for (std::size_t i = 0; i < columns.device.size(); ++i)
            m_roles[columns.device[i]] = { Role::device, i };
        if (source == QLColorSource::lab || source == QLColorSource::xyz) {
            const auto& color = source == QLColorSource::lab ? *columns.lab : *columns.xyz;
            for (std::size_t axis = 0; axis < 3; ++axis)
                m_roles[color[axis]] = { Role::color, axis };
        } else if (source == QLColorSource::spectra) {
            for (std::size_t band = 0; band < columns.spectral.size(); ++band)
                m_roles[columns.spectral[band]] = { Role::band, band };
        }
        // For each spectral column, its band's weights and how many spectral
        // columns follow from it.
        m_bandWeights.resize(m_roles.size());
        m_bandRuns.resize(m_roles.size());
        for (std::size_t column = m_roles.size(); column-- > 0;) {
            if (m_roles[column].first != Role::band)
                continue;
            m_bandWeights[column] = weights->weights[m_roles[column].second];
            m_bandRuns[column] = column + 1 < m_roles.size() ? m_bandRuns[column + 1] + 1 : 1;
        }
    }

    std::vector<RawPatch> read(std::vector<std::string>& notes)
    {
        std::vector<RawPatch> patches;
        patches.reserve(m_sheet.rows.size());
        for (const auto& [row, line] : m_sheet.rows) {
            if (readPlainRow(row, patches.emplace_back()))
                continue;
            patches.pop_back();
            // A row of the wrong length, or one without a value it needs,
            // is left out; a value that is not a number is damage.
            if (!splitRow(row, m_sheet.fields.size(), m_cells)) {
                addNote(notes, "line " + std::to_string(line) + ": a row of the wrong number of cells, left out");
                continue;
            }
            if (missesAValue()) {
                addNote(notes, "line " + std::to_string(line) + ": a row with an empty value, left out");
                continue;
            }
            patches.push_back(readPatch());
        }
        return patches;
    }

    double largestSpectralValue() const { return m_largestSpectralValue; }

private:
    enum class Role { none, id, device, color, band };

    // Most rows are plain numbers and words between blanks: these are read
    // in one pass, cell by cell, without splitting the row first, and the
    // spectral cells in a loop of their own. Any other row (quotes, decimal
    // commas, a cell too many or too few, a number with an exponent or none
    // at all) is left to the general reading, which reads, notes or refuses
    // it.
    bool readPlainRow(std::string_view row, RawPatch& raw)
    {
        if (m_sheet.decimalComma)
            return false;
        raw.patch.device.reserve(m_columns.device.size());
        double largest = m_largestSpectralValue;
        std::array<double, 3> sums {};
        // A copy that ends in a NUL, so that no loop over its bytes needs to
        // watch for the end.
        m_row.assign(row);
        const char* p = m_row.c_str();
        const char* const last = p + m_row.size();
        for (std::size_t column = 0; column < m_roles.size();) {
            const auto [role, index] = m_roles[column];
            if (role == Role::band) {
                const std::size_t run = m_bandRuns[column];
                p = readBands(p, std::span(m_bandWeights).subspan(column, run), sums, largest);
                if (!p)
                    return false;
                column += run;
                continue;
            }
            ++column;
            p = skipBlanks(p);
            if (p == last || *p == '"')
                return false;
            if (role == Role::none || role == Role::id) {
                const char* const start = p;
                p = cellEnd(p);
                if (role == Role::id)
                    raw.patch.id = std::string(start, p);
                continue;
            }
            double value = 0;
            p = plainNumber(p, value);
            if (!p)
                return false;
            if (role == Role::device)
                raw.patch.device.push_back({ m_sheet.fields[m_columns.device[index]], value });
            else
                raw.color[index] = value;
        }
        if (skipBlanks(p) != last)
            return false;
        if (m_source == QLColorSource::spectra)
            raw.color = sums;
        // Kept for the file only once the whole row is read.
        m_largestSpectralValue = largest;
        return true;
    }

    // These read a text that ends in a NUL.
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }

    static const char* skipBlanks(const char* p)
    {
        while (isBlank(*p))
            ++p;
        return p;
    }

    static const char* cellEnd(const char* p)
    {
        while (*p && !isBlank(*p))
            ++p;
        return p;
    }

    // The plain decimal that makes up the cell at `p`, and the cell's end;
    // nullptr for any other cell.
    static const char* plainNumber(const char* p, double& value)
    {
        const char* const end = platform::text::readPlainDecimal(p, value);
        return end && (*end == '\0' || isBlank(*end)) ? end : nullptr;
    }

    // Cells of consecutive spectral columns, each with the weights of its
    // band: the bulk of a spectral row, in a loop of its own. Returns the
    // end of the last cell, or nullptr where a cell is missing or no plain
    // decimal.
    static const char* readBands(const char* p, std::span<const std::array<double, 3>> weights,
        std::array<double, 3>& sums, double& largest)
    {
        double x = sums[0], y = sums[1], z = sums[2], most = largest;
        for (const std::array<double, 3>& weight : weights) {
            p = skipBlanks(p);
            double value = 0;
            if (!(p = plainNumber(p, value)))
                return nullptr;
            most = std::max(most, value);
            x += value * weight[0];
            y += value * weight[1];
            z += value * weight[2];
        }
        sums = { x, y, z };
        largest = most;
        return p;
    }

    double number(std::size_t column) const
    {
        const auto value = cellNumber(m_cells[column], m_sheet.decimalComma);
        if (!value)
            throw QLDocumentError::notAMeasurementFile();
        return *value;
    }

    bool isEmpty(std::size_t column) const { return m_cells[column].empty() || m_cells[column] == "\"\""; }

    bool missesAValue() const
    {
        const auto empty = [&](std::size_t column) { return isEmpty(column); };
        if (std::any_of(m_columns.device.begin(), m_columns.device.end(), empty))
            return true;
        switch (m_source) {
        case QLColorSource::lab:
            return std::any_of(m_columns.lab->begin(), m_columns.lab->end(), empty);
        case QLColorSource::xyz:
            return std::any_of(m_columns.xyz->begin(), m_columns.xyz->end(), empty);
        case QLColorSource::spectra:
            return std::any_of(m_columns.spectral.begin(), m_columns.spectral.end(), empty);
        case QLColorSource::deviceValues:
            break;
        }
        return false;
    }

    RawPatch readPatch()
    {
        RawPatch raw;
        if (m_columns.id)
            raw.patch.id = cellText(m_cells[*m_columns.id]);
        raw.patch.device.reserve(m_columns.device.size());
        for (std::size_t column : m_columns.device)
            raw.patch.device.push_back({ m_sheet.fields[column], number(column) });
        if (m_source == QLColorSource::lab || m_source == QLColorSource::xyz) {
            const auto& columns = m_source == QLColorSource::lab ? *m_columns.lab : *m_columns.xyz;
            raw.color = { number(columns[0]), number(columns[1]), number(columns[2]) };
        } else if (m_source == QLColorSource::spectra) {
            for (std::size_t band = 0; band < m_columns.spectral.size(); ++band) {
                const double value = number(m_columns.spectral[band]);
                m_largestSpectralValue = std::max(m_largestSpectralValue, value);
                for (int axis = 0; axis < 3; ++axis)
                    raw.color[axis] += value * m_weights->weights[band][axis];
            }
        }
        return raw;
    }

    const CgatsSheet& m_sheet;
    const Columns& m_columns;
    QLColorSource m_source;
    const std::optional<SpectralWeights>& m_weights;
    std::vector<std::pair<Role, std::size_t>> m_roles;
    std::vector<std::array<double, 3>> m_bandWeights;
    std::vector<std::size_t> m_bandRuns;
    std::string m_row;
    std::vector<std::string_view> m_cells;
    double m_largestSpectralValue = 0;
};

std::string utf8Text(std::string text)
{
    return platform::text::isValidUtf8(text) ? text : platform::text::latin1ToUtf8(text);
}

} // namespace

bool isDeviceField(std::string_view field)
{
    const auto underscore = field.find('_');
    const std::string_view prefix = field.substr(0, underscore);
    if (sameField(prefix, "GRAY") || sameField(prefix, "GREY"))
        return true;
    if (underscore == std::string_view::npos || prefix.empty())
        return false;
    // "6CLR_1": the channels of an n-colour device.
    if (prefix.size() > 3 && sameField(prefix.substr(prefix.size() - 3), "CLR")
        && std::all_of(prefix.begin(), prefix.end() - 3, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }))
        return true;
    // RGB_, CMYK_, CMY_, CMYKOG_ and their kin: a prefix of colorant letters.
    return std::all_of(prefix.begin(), prefix.end(), [](char c) {
        return std::string_view("RGBCMYKOVW").find(asciiUpper(c)) != std::string_view::npos;
    });
}

QLMeasurementFile parseMeasurementFile(std::string_view text)
{
    if (!hasCgatsStructure(text) && isPlainTableText(text))
        return parsePlainTable(text);
    CgatsReadResult result = readCgatsSheet(text);
    if (!result.sheet)
        throw QLDocumentError::notAMeasurementFile();
    const CgatsSheet& sheet = *result.sheet;

    QLMeasurementFile file;
    file.format = utf8Text(sheet.sheetType);
    if (file.format.empty())
        file.format = "CGATS";
    file.properties.reserve(sheet.properties.size());
    for (const auto& [keyword, value] : sheet.properties)
        file.properties.emplace_back(utf8Text(keyword), utf8Text(value));
    file.notes = sheet.notes;

    const Columns columns = findColumns(sheet.fields);
    const Viewing viewing = viewingOf(file.properties);
    const bool display = isDisplayFile(file.properties);
    std::optional<SpectralWeights> weights;
    if (!columns.wavelengths.empty()) {
        weights = spectralWeights(columns.wavelengths, display ? SpectrumKind::emission : SpectrumKind::reflectance);
        if (!weights)
            addNote(file.notes, "the spectra leave out too much of 420 to 680 nm to give colours");
    }
    const DeviceChannels channels = deviceChannelsOf(sheet.fields, columns.device);

    // The file's own L*a*b* or XYZ first, else its spectra; where it states
    // another illuminant or observer than D50 and 2°, its spectra first.
    if (weights && !viewing.isD50TwoDegree())
        file.colorSource = QLColorSource::spectra;
    else if (columns.lab)
        file.colorSource = QLColorSource::lab;
    else if (columns.xyz)
        file.colorSource = QLColorSource::xyz;
    else if (weights)
        file.colorSource = QLColorSource::spectra;
    else if (channels.kind != DeviceChannels::Kind::none)
        file.colorSource = QLColorSource::deviceValues;
    else
        throw QLDocumentError::noMeasuredColors();
    if (!viewing.isD50TwoDegree() && file.colorSource != QLColorSource::spectra
        && file.colorSource != QLColorSource::deviceValues)
        file.viewingCondition = viewing.description();

    RowReader reader(sheet, columns, file.colorSource, weights);
    std::vector<RawPatch> raw = reader.read(file.notes);
    if (raw.empty() && !sheet.rows.empty())
        throw QLDocumentError::notAMeasurementFile();

    ColorInputs inputs { file.colorSource, display, channels, {}, false };
    if (weights) {
        inputs.spectralWhite = weights->white;
        // Reflectance as a fraction may pass 1 where the paper fluoresces,
        // but not 2; in percent the file's lightest patch is far above that.
        inputs.spectraInPercent = reader.largestSpectralValue() > 2;
    }
    std::vector<std::array<double, 3>> colors;
    colors.reserve(raw.size());
    file.patches.reserve(raw.size());
    for (RawPatch& patch : raw) {
        colors.push_back(patch.color);
        file.patches.push_back(std::move(patch.patch));
    }
    fillPatchColors(inputs, colors, file.patches);
    return file;
}
