#include "measurement/MeasurementRows.h"

#include "measurement/CgatsRow.h"
#include "model/QLDocumentError.h"
#include "platform/text/Text.h"
#include "platform/text/readPlainDecimal.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

std::string lineNote(std::size_t line, const std::string& text)
{
    return "line " + std::to_string(line) + ": " + text;
}

// A cell that says it has no value: empty, "-", or NaN in any case.
bool isMissing(std::string_view cell)
{
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        cell = cell.substr(1, cell.size() - 2);
    return cell.empty() || cell == "-" || platform::text::equalIgnoringAsciiCase(cell, "nan");
}

class RowReader {
public:
    RowReader(const CgatsSheet& sheet, const RowSource& source)
        : m_sheet(sheet)
        , m_columns(*source.columns)
        , m_source(source)
        , m_roles(sheet.fields.size())
    {
        if (m_columns.id)
            m_roles[*m_columns.id] = { Role::id, 0 };
        for (std::size_t i = 0; i < m_columns.device.size(); ++i)
            m_roles[m_columns.device[i]] = { Role::device, i };
        if (source.source == QLColorSource::lab || source.source == QLColorSource::xyz) {
            for (std::size_t axis = 0; axis < 3; ++axis)
                m_roles[colorColumns()[axis]] = { Role::color, axis };
        } else if (source.source == QLColorSource::spectra && source.weights) {
            for (std::size_t band = 0; band < m_columns.spectral.size(); ++band)
                m_roles[m_columns.spectral[band]] = { Role::band, band };
        }
        // For each spectral column, its band's weights and how many spectral
        // columns follow from it.
        m_bandWeights.resize(m_roles.size());
        m_bandRuns.resize(m_roles.size());
        for (std::size_t column = m_roles.size(); column-- > 0;) {
            if (m_roles[column].first != Role::band)
                continue;
            m_bandWeights[column] = source.weights->weights[m_roles[column].second];
            m_bandRuns[column] = column + 1 < m_roles.size() ? m_bandRuns[column + 1] + 1 : 1;
        }
        m_pairs = source.source == QLColorSource::spectra && !source.weights;
    }

    ReadRows read(std::vector<std::string>& notes)
    {
        std::vector<RawPatch> patches;
        patches.reserve(m_sheet.rows.size());
        const auto& rows = m_sheet.rows;
        std::size_t sets = 0;
        for (std::size_t r = 0; r < rows.size(); ++r, ++sets) {
            const auto& [row, line] = rows[r];
            if (!m_pairs && readPlainRow(row, patches.emplace_back()))
                continue;
            if (!m_pairs)
                patches.pop_back();
            if (!splitRow(row, m_sheet.fields.size(), m_cells)) {
                // CGATS counts values, not lines: a set may go on over the
                // lines that follow when they complete it exactly.
                const std::size_t end = setEnd(r);
                if (end == r + 1) {
                    addNote(notes, lineNote(line, "a row of the wrong number of cells, left out"));
                    continue;
                }
                m_joined.clear();
                for (std::size_t i = r; i < end; ++i)
                    (m_joined += rows[i].first) += ' ';
                r = end - 1;
                if (!splitRow(m_joined, m_sheet.fields.size(), m_cells)) {
                    addNote(notes, lineNote(line, "a set of the wrong number of cells, left out"));
                    continue;
                }
            }
            if (const auto missing = missingValue()) {
                addNote(notes, lineNote(line, "no value in " + m_sheet.fields[*missing] + ", the patch left out"));
                continue;
            }
            if (auto patch = readPatch(line, notes))
                patches.push_back(std::move(*patch));
        }
        m_result.patches = std::move(patches);
        m_result.sets = sets;
        return std::move(m_result);
    }

private:
    enum class Role { none, id, device, color, band };

    const std::array<std::size_t, 3>& colorColumns() const
    {
        return m_source.source == QLColorSource::lab ? *m_columns.lab : *m_columns.xyz;
    }

    // Where the set that starts at row `first` ends (one past its last
    // row): the rows' cells summed reach the field count exactly. The cell
    // counts are taken once, for the whole sheet, on the first need.
    std::size_t setEnd(std::size_t first)
    {
        const auto& rows = m_sheet.rows;
        if (m_cellsBefore.empty()) {
            m_cellsBefore.reserve(rows.size() + 1);
            m_cellsBefore.push_back(0);
            for (const auto& [row, line] : rows)
                m_cellsBefore.push_back(m_cellsBefore.back() + countCells(row));
        }
        // Each row has a cell, so the sums rise strictly.
        const std::size_t wanted = m_cellsBefore[first] + m_sheet.fields.size();
        const auto found = std::lower_bound(m_cellsBefore.begin() + static_cast<std::ptrdiff_t>(first) + 1, m_cellsBefore.end(), wanted);
        if (found == m_cellsBefore.end() || *found != wanted)
            return first + 1;
        return static_cast<std::size_t>(found - m_cellsBefore.begin());
    }

    // Most rows are plain numbers and words between blanks: these are read
    // in one pass, cell by cell, without splitting the row first, and the
    // spectral cells in a loop of their own. Any other row (quotes, decimal
    // commas, a cell too many or too few, a number with an exponent or none
    // at all) is left to the general reading, which reads, notes or refuses
    // it.
    bool readPlainRow(std::string_view row, RawPatch& raw)
    {
        if (m_source.decimalComma)
            return false;
        raw.patch.device.reserve(m_columns.device.size());
        std::size_t values = 0, above = 0;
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
                p = readBands(p, std::span(m_bandWeights).subspan(column, run), sums, above);
                if (!p)
                    return false;
                values += run;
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
                raw.patch.device.push_back(value);
            else
                raw.color[index] = value;
        }
        if (skipBlanks(p) != last)
            return false;
        if (m_source.source == QLColorSource::spectra)
            raw.color = sums;
        // Counted for the file only once the whole row is read.
        m_result.spectralValues += values;
        m_result.spectralValuesAbove += above;
        return true;
    }

    // These read a text that ends in a NUL. Spaces and tabs are the
    // blanks of nearly every row; a row with any other blank is read the
    // general way, which knows them all.
    static bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

    static const char* skipBlanks(const char* p)
    {
        while (isSpaceOrTab(*p))
            ++p;
        return p;
    }

    static const char* cellEnd(const char* p)
    {
        while (*p && !isSpaceOrTab(*p))
            ++p;
        return p;
    }

    // The plain decimal that makes up the cell at `p`, and the cell's end;
    // nullptr for any other cell.
    static const char* plainNumber(const char* p, double& value)
    {
        const char* const end = platform::text::readPlainDecimal(p, value);
        return end && (*end == '\0' || isSpaceOrTab(*end)) ? end : nullptr;
    }

    // Cells of consecutive spectral columns, each with the weights of its
    // band: the bulk of a spectral row, in a loop of its own. Returns the
    // end of the last cell, or nullptr where a cell is missing or no plain
    // decimal.
    static const char* readBands(const char* p, std::span<const std::array<double, 3>> weights,
        std::array<double, 3>& sums, std::size_t& above)
    {
        double x = sums[0], y = sums[1], z = sums[2];
        std::size_t count = above;
        for (const std::array<double, 3>& weight : weights) {
            p = skipBlanks(p);
            double value = 0;
            if (!(p = plainNumber(p, value)))
                return nullptr;
            count += value > 1.5;
            x += value * weight[0];
            y += value * weight[1];
            z += value * weight[2];
        }
        sums = { x, y, z };
        above = count;
        return p;
    }

    double number(std::size_t column) const
    {
        const auto value = cellNumber(m_cells[column], m_source.decimalComma);
        if (!value)
            throw QLDocumentError::notAMeasurementFile();
        return *value;
    }

    // The first column of a value the patch needs that the set leaves out.
    std::optional<std::size_t> missingValue() const
    {
        const auto missing = [&](std::size_t column) { return isMissing(m_cells[column]); };
        const auto first = [&](const auto& columns) -> std::optional<std::size_t> {
            const auto found = std::find_if(columns.begin(), columns.end(), missing);
            if (found == columns.end())
                return std::nullopt;
            return *found;
        };
        if (const auto device = first(m_columns.device))
            return device;
        switch (m_source.source) {
        case QLColorSource::lab:
        case QLColorSource::xyz:
            return first(colorColumns());
        case QLColorSource::spectra:
            if (!m_pairs)
                return first(m_columns.spectral);
            for (const auto& pair : m_columns.spectralPairs) {
                if (const auto column = first(pair))
                    return column;
            }
            return std::nullopt;
        case QLColorSource::deviceValues:
            break;
        }
        return std::nullopt;
    }

    std::optional<RawPatch> readPatch(std::size_t line, std::vector<std::string>& notes)
    {
        RawPatch raw;
        if (m_columns.id)
            raw.patch.id = cellText(m_cells[*m_columns.id]);
        raw.patch.device.reserve(m_columns.device.size());
        for (std::size_t column : m_columns.device)
            raw.patch.device.push_back(number(column));
        if (m_source.source == QLColorSource::lab || m_source.source == QLColorSource::xyz) {
            const auto& columns = colorColumns();
            raw.color = { number(columns[0]), number(columns[1]), number(columns[2]) };
        } else if (m_source.source == QLColorSource::spectra && !m_pairs) {
            std::size_t above = 0;
            for (std::size_t band = 0; band < m_columns.spectral.size(); ++band) {
                const double value = number(m_columns.spectral[band]);
                above += value > 1.5;
                for (std::size_t axis = 0; axis < 3; ++axis)
                    raw.color[axis] += value * m_source.weights->weights[band][axis];
            }
            m_result.spectralValues += m_columns.spectral.size();
            m_result.spectralValuesAbove += above;
        } else if (m_source.source == QLColorSource::spectra) {
            if (!readPairs(raw.color, line, notes))
                return std::nullopt;
        }
        return raw;
    }

    // The pairs layout: each set's wavelengths and values, in any order.
    bool readPairs(std::array<double, 3>& color, std::size_t line, std::vector<std::string>& notes)
    {
        m_samples.clear();
        for (const auto& [nmColumn, valueColumn] : m_columns.spectralPairs) {
            const double nm = number(nmColumn);
            const double value = number(valueColumn);
            // Whole nm in the visible range and a little beyond it.
            if (!(nm >= 300 && nm <= 900) || nm != std::round(nm))
                throw QLDocumentError::notAMeasurementFile();
            m_samples.emplace_back(static_cast<int>(nm), value);
        }
        std::stable_sort(m_samples.begin(), m_samples.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_samples.erase(std::unique(m_samples.begin(), m_samples.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
            m_samples.end());
        m_wavelengths.clear();
        for (const auto& sample : m_samples)
            m_wavelengths.push_back(sample.first);
        if (spannedNm(m_wavelengths) < kMinimumSpannedNm) {
            m_result.narrowSpectrum = std::array { m_wavelengths.front(), m_wavelengths.back() };
            addNote(notes, lineNote(line, "the spectrum spans too little of 400 to 700 nm, the patch left out"));
            return false;
        }
        // Sets of one file share their wavelengths as a rule: their weights
        // are worked out once.
        if (m_wavelengths != m_pairWavelengths) {
            m_pairWeights = spectralWeights(m_wavelengths, m_source.spectrumKind);
            m_pairWavelengths = m_wavelengths;
        }
        for (std::size_t i = 0; i < m_samples.size(); ++i) {
            const double value = m_samples[i].second;
            for (std::size_t axis = 0; axis < 3; ++axis)
                color[axis] += value * m_pairWeights.weights[i][axis];
        }
        m_result.spectralValues += m_samples.size();
        m_result.spectralValuesAbove
            += static_cast<std::size_t>(std::count_if(m_samples.begin(), m_samples.end(), [](const auto& s) { return s.second > 1.5; }));
        return true;
    }

    const CgatsSheet& m_sheet;
    const MeasurementColumns& m_columns;
    const RowSource& m_source;
    bool m_pairs = false;
    std::vector<std::pair<Role, std::size_t>> m_roles;
    std::vector<std::array<double, 3>> m_bandWeights;
    std::vector<std::size_t> m_bandRuns;
    std::vector<std::size_t> m_cellsBefore;
    std::string m_row;
    std::string m_joined;
    std::vector<std::string_view> m_cells;
    std::vector<std::pair<int, double>> m_samples;
    std::vector<int> m_wavelengths;
    std::vector<int> m_pairWavelengths;
    SpectralWeights m_pairWeights;
    ReadRows m_result;
};

} // namespace

ReadRows readMeasurementRows(const CgatsSheet& sheet, const RowSource& source, std::vector<std::string>& notes)
{
    return RowReader(sheet, source).read(notes);
}

bool writesDecimalCommas(const CgatsSheet& sheet, const std::vector<std::size_t>& numberColumns)
{
    bool comma = false;
    std::vector<std::string_view> cells;
    for (const auto& [row, line] : sheet.rows) {
        if (row.find_first_of(".,") == std::string_view::npos)
            continue;
        if (!splitRow(row, sheet.fields.size(), cells))
            continue;
        for (std::size_t column : numberColumns) {
            // One decimal point settles it.
            if (cells[column].find('.') != std::string_view::npos)
                return false;
            comma |= cells[column].find(',') != std::string_view::npos;
        }
    }
    return comma;
}
