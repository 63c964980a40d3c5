/*
 * Works out what a measurement file's numbers mean as colours and gives each patch an L*a*b*
 * value. One group of functions reads keywords, field names and value ranges to settle the viewing
 * conditions, the device channels and the scale of XYZ or spectral values. fillPatchColors does
 * the conversion, and it calls none of that group itself: the answers must already be in the
 * ColorInputs it receives. From there a patch takes one of four paths: L*a*b* copied as it is, a
 * picture made from device values, colours relative to a white found among the patches, or a plain
 * scaling to a fixed white.
 */
#include "measurement/MeasurementColors.h"

#include "measurement/DeviceScale.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::colormath::XyzValue;

using platform::text::asciiUppercased;
using platform::text::isAsciiDigit;

// Expects upper-case text: a lower-case letter counts as a separator here, so callers pass their
// text through asciiUppercased first.
bool isAlphanumeric(char c)
{
    return isAsciiDigit(c) || (c >= 'A' && c <= 'Z');
}

// The observers of the CIE: 2° (1931) and 10° (1964).
std::optional<int> observerIn(std::string_view text)
{
    // Takes the first run of digits as a whole, so "10 DEGREE" gives 10 and not 1. Text without
    // digits leaves the run empty, which matches neither observer. A first number other than 2 or
    // 10, such as a year, ends the search with no answer even if an angle follows.
    const auto first = std::find_if(text.begin(), text.end(), isAsciiDigit);
    const auto last = std::find_if_not(first, text.end(), isAsciiDigit);
    const std::string_view digits(first, last);
    if (digits == "2")
        return 2;
    if (digits == "10")
        return 10;
    return std::nullopt;
}

// An illuminant's name (D50, D65, A, C, F11) at the start of upper-case
// `text`, after any separators.
std::optional<std::string> illuminantIn(std::string_view text)
{
    // The first alphanumeric run is the whole name, so ", D50" gives "D50", while "DAYLIGHT" is
    // one run that fits none of the forms below and gives nothing, rather than being cut to "D".
    const auto first = std::find_if(text.begin(), text.end(), isAlphanumeric);
    const auto last = std::find_if_not(first, text.end(), isAlphanumeric);
    const std::string name(first, last);
    const bool daylight = name.size() == 3 && name[0] == 'D' && isAsciiDigit(name[1]) && isAsciiDigit(name[2]);
    const bool lettered = name == "A" || name == "B" || name == "C" || name == "E";
    // The length test comes first because a bare "F" would otherwise pass: all_of is true for an
    // empty range.
    const bool fluorescent = (name.size() == 2 || name.size() == 3) && name[0] == 'F'
        && std::all_of(name.begin() + 1, name.end(), isAsciiDigit);
    if (daylight || lettered || fluorescent)
        return name;
    return std::nullopt;
}

// What follows `label` in upper-case `text`, if it is there.
std::optional<std::string_view> after(std::string_view text, std::string_view label)
{
    const auto at = text.find(label);
    if (at == std::string_view::npos)
        return std::nullopt;
    return text.substr(at + label.size());
}

// sRGB's encoding undone: c / 12.92 up to 0.04045, else
// ((c + 0.055) / 1.055)^2.4 (IEC 61966-2-1).
double srgbLinear(double encoded)
{
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

// Linear sRGB to XYZ with the D65 white at Y 100 (IEC 61966-2-1), then to
// D50 by the Bradford transform.
XyzValue srgbToXyzD50(double red, double green, double blue)
{
    const double r = srgbLinear(std::clamp(red, 0.0, 1.0)) * 100;
    const double g = srgbLinear(std::clamp(green, 0.0, 1.0)) * 100;
    const double b = srgbLinear(std::clamp(blue, 0.0, 1.0)) * 100;
    // Each row sums to the white: red, green and blue at 100 give X 95.05, Y 100 and Z 108.91.
    // That is d65 below to within rounding, so unprinted paper comes out neutral after the
    // adaptation.
    const XyzValue xyz {
        0.4124 * r + 0.3576 * g + 0.1805 * b,
        0.2126 * r + 0.7152 * g + 0.0722 * b,
        0.0193 * r + 0.1192 * g + 0.9505 * b,
    };
    constexpr XyzValue d65 { 95.05, 100, 108.9 };
    return platform::colormath::adaptToD50(xyz, d65);
}

QLLab toLab(platform::colormath::LabValue lab)
{
    return { lab.L, lab.a, lab.b };
}

// A plain picture of what a target will print, not a colour model: RGB as
// sRGB; CMY(K) as their complements of RGB; gray and other inks as the
// share of white left.
class DeviceColor {
public:
    // Keeps a reference to the channels in `inputs`, which must therefore outlive this object.
    // Scales are settled once for all patches, since the RGB scale depends on the largest value in
    // the whole set and not on a single patch.
    DeviceColor(const ColorInputs& inputs, const std::vector<QLMeasurementPatch>& patches)
        : m_channels(inputs.channels)
    {
        const DeviceScale rgb = rgbScale(patches, m_channels.channels);
        // m_scales runs parallel to the channel list: entry i belongs to the i-th channel, not to
        // device position i. `channel` is a position among the device fields, so deviceFields must
        // cover every position listed.
        for (std::size_t channel : m_channels.channels)
            m_scales.push_back(m_channels.kind == DeviceChannels::Kind::rgb ? rgb : inkChannelScale(inputs.deviceFields[channel]));
    }

    QLLab operator()(const QLMeasurementPatch& patch) const
    {
        // Gives 0 for paper and 1 for full ink whatever the field's sense, so RGB 255 on a 255
        // scale yields 0. This lets every case below treat its channels as ink.
        const auto ink = [&](std::size_t i) { return m_scales[i].tone(patch.device[m_channels.channels[i]]) / 100; };
        double rgb[3] {};
        switch (m_channels.kind) {
        case DeviceChannels::Kind::rgb:
            for (std::size_t i = 0; i < 3; ++i)
                rgb[i] = 1 - ink(i);
            break;
        case DeviceChannels::Kind::cmyk: {
            // CMY targets have three channels and no fourth to read, so black counts as 0 and the
            // formula below reduces to the plain complement.
            const double black = m_channels.channels.size() > 3 ? ink(3) : 0;
            // Black dims what the other inks leave. Cyan 50 with black 20 gives red 0.5 * 0.8 =
            // 0.4, and green and blue 1 * 0.8 = 0.8.
            for (std::size_t i = 0; i < 3; ++i)
                rgb[i] = (1 - ink(i)) * (1 - black);
            break;
        }
        case DeviceChannels::Kind::gray:
        case DeviceChannels::Kind::inks: {
            double sum = 0;
            for (std::size_t i = 0; i < m_channels.channels.size(); ++i)
                sum += ink(i);
            // The mean coverage, not the sum, is taken from white: two inks at 100 and 50 leave 1
            // - 1.5 / 2 = 0.25. The division needs at least one channel, which deviceChannelsOf
            // ensures for these two kinds.
            rgb[0] = rgb[1] = rgb[2] = 1 - sum / static_cast<double>(m_channels.channels.size());
            break;
        }
        case DeviceChannels::Kind::none:
            break;
        }
        const XyzValue xyz = srgbToXyzD50(rgb[0], rgb[1], rgb[2]);
        return toLab(platform::colormath::xyzToLab(xyz, platform::colormath::d50White()));
    }

private:
    const DeviceChannels& m_channels;
    std::vector<DeviceScale> m_scales;
};

// A display's white: its patch at full RGB when it has one (the brightest
// of them), else its brightest patch.
std::optional<std::size_t> displayWhite(
    const ColorInputs& inputs, std::span<const XyzValue> xyz, const std::vector<QLMeasurementPatch>& patches)
{
    // Stays empty unless the channels are RGB; isFull is then false for each patch and the choice
    // below rests on Y alone.
    std::optional<double> fullRgb;
    if (inputs.channels.kind == DeviceChannels::Kind::rgb) {
        double largest = 0;
        for (const auto& patch : patches)
            for (std::size_t channel : inputs.channels.channels)
                largest = std::max(largest, patch.device[channel]);
        fullRgb = largest;
    }
    const auto isFull = [&](std::size_t i) {
        // Exact comparison works because the largest value was copied from these same patches. A
        // patch counts when all its channels reach it, so a pure red at 255 is not full.
        return fullRgb && std::all_of(inputs.channels.channels.begin(), inputs.channels.channels.end(),
                              [&](std::size_t channel) { return patches[i].device[channel] == *fullRgb; });
    };
    std::optional<std::size_t> white;
    bool whiteIsFull = false;
    for (std::size_t i = 0; i < xyz.size(); ++i) {
        const bool full = isFull(i);
        // A full patch replaces one that is not full even when it is darker: after a partial patch
        // with Y 130, a full one with Y 120 takes over. Between two of the same standing the
        // higher Y wins, and a tie keeps the earlier patch. `xyz` and `patches` must match index
        // for index.
        if (!white || (full && !whiteIsFull) || (full == whiteIsFull && xyz[i].Y > xyz[*white].Y)) {
            white = i;
            whiteIsFull = full;
        }
    }
    // The caller divides by this Y, so a zero or negative one means no usable white. Written as a
    // negation so that NaN is turned down too.
    if (white && !(xyz[*white].Y > 0))
        return std::nullopt;
    return white;
}

} // namespace

std::string Viewing::description() const
{
    return illuminant + ", " + std::to_string(observer) + "°";
}

Viewing viewingOf(const MeasurementProperties& properties)
{
    // Starts from the defaults, D50 and 2°. Properties are then applied in file order, so a later
    // one that can be read overrides an earlier one, while a value that cannot be read leaves the
    // setting as it was.
    Viewing viewing;
    for (const auto& [keyword, text] : properties) {
        const std::string value = asciiUppercased(text);
        std::optional<int> observer;
        std::optional<std::string> illuminant;
        if (keyword == "OBSERVER" || keyword == "OBSERVER_ANGLE") {
            observer = observerIn(value);
        } else if (keyword == "ILLUMINANT") {
            illuminant = illuminantIn(value);
        } else if (keyword == "WEIGHTING_FUNCTION") {
            // "ILLUMINANT, D50" and "OBSERVER, 2 degree", one pair a keyword.
            if (value.starts_with("OBSERVER"))
                observer = observerIn(std::string_view(value).substr(8));
            else if (value.starts_with("ILLUMINANT"))
                illuminant = illuminantIn(std::string_view(value).substr(10));
        } else if (keyword == "MEASUREMENT_SOURCE") {
            // "Illumination=D50 ObserverAngle=2° WhiteBase=Abs Filter=No".
            if (const auto rest = after(value, "ILLUMINATION="))
                illuminant = illuminantIn(*rest);
            // Limited to the first word after the label, so that a number in a later part of the
            // line is not mistaken for the angle.
            if (const auto rest = after(value, "OBSERVERANGLE="))
                observer = observerIn(platform::text::firstWord(*rest));
        }
        if (observer)
            viewing.observer = *observer;
        if (illuminant)
            viewing.illuminant = *illuminant;
    }
    return viewing;
}

bool isDisplayFile(const MeasurementProperties& properties)
{
    // Searches inside the value, so wording around DISPLAY or MONITOR in any letter case does no
    // harm. The keyword itself must match exactly.
    return std::any_of(properties.begin(), properties.end(), [](const auto& property) {
        if (property.first != "DEVICE_CLASS" && property.first != "DEVICE_TYPE")
            return false;
        const std::string value = asciiUppercased(property.second);
        return value.find("DISPLAY") != std::string::npos || value.find("MONITOR") != std::string::npos;
    });
}

DeviceChannels deviceChannelsOf(const std::vector<std::string>& fields, const std::vector<std::size_t>& deviceColumns)
{
    std::optional<std::size_t> rgb[3];
    std::optional<std::size_t> cmyk[4];
    std::optional<std::size_t> gray;
    std::vector<std::size_t> inks;
    // What gets recorded is the position within deviceColumns, because a patch's device values are
    // indexed that way. With device columns 3, 4 and 5, the channel in column 4 is recorded as 1.
    for (std::size_t position = 0; position < deviceColumns.size(); ++position) {
        const std::string field = asciiUppercased(fields[deviceColumns[position]]);
        const auto underscore = field.find('_');
        const std::string prefix = field.substr(0, underscore);
        const std::string suffix = underscore == std::string::npos ? "" : field.substr(underscore + 1);
        if (prefix == "GRAY" || prefix == "GREY") {
            // Keeps the first gray field; for the RGB and CMYK slots below, a repeated field
            // replaces the earlier one.
            gray = gray.value_or(position);
        } else if (prefix.ends_with("CLR")) {
            inks.push_back(position);
        } else if (prefix == "RGB" && suffix.size() == 1 && std::string_view("RGB").find(suffix[0]) != std::string_view::npos) {
            // The letter's place in "RGB" is its slot, so the result is in R, G, B order however
            // the file orders its columns.
            rgb[std::string_view("RGB").find(suffix[0])] = position;
        } else if (prefix.find_first_not_of("CMYK") != 0 && prefix.find('C') != std::string::npos
            && prefix.find('M') != std::string::npos && prefix.find('Y') != std::string::npos && suffix.size() == 1
            && std::string_view("CMYK").find(suffix[0]) != std::string_view::npos) {
            // Prefixes with extra colorants come here too: CMYKOG_C fills slot 0, while CMYKOG_O
            // has no slot and is left out of the picture colour.
            cmyk[std::string_view("CMYK").find(suffix[0])] = position;
        }
    }
    DeviceChannels channels;
    // Order decides when a file has several sets: RGB first, then CMY with or without K, then
    // gray, then the n-colour inks. An incomplete RGB or CMY set is passed over, and with nothing
    // left the kind stays none.
    if (rgb[0] && rgb[1] && rgb[2]) {
        channels = { DeviceChannels::Kind::rgb, { *rgb[0], *rgb[1], *rgb[2] } };
    } else if (cmyk[0] && cmyk[1] && cmyk[2]) {
        channels = { DeviceChannels::Kind::cmyk, { *cmyk[0], *cmyk[1], *cmyk[2] } };
        if (cmyk[3])
            channels.channels.push_back(*cmyk[3]);
    } else if (gray) {
        channels = { DeviceChannels::Kind::gray, { *gray } };
    } else if (!inks.empty()) {
        channels = { DeviceChannels::Kind::inks, inks };
    }
    return channels;
}

void fillPatchColors(const ColorInputs& inputs, std::span<const std::array<double, 3>> colors,
    std::vector<QLMeasurementPatch>& patches)
{
    using platform::colormath::xyzToLab;
    switch (inputs.source) {
    case QLColorSource::lab:
        // `colors` must hold an entry for each patch here and in the XYZ and spectral paths; the
        // device path does not read it.
        for (std::size_t i = 0; i < patches.size(); ++i)
            patches[i].lab = { colors[i][0], colors[i][1], colors[i][2] };
        return;
    case QLColorSource::deviceValues: {
        const DeviceColor color(inputs, patches);
        for (auto& patch : patches)
            patch.lab = color(patch);
        return;
    }
    case QLColorSource::xyz:
    case QLColorSource::spectra:
        break;
    }

    std::vector<XyzValue> xyz;
    xyz.reserve(colors.size());
    for (const auto& color : colors)
        xyz.push_back({ color[0], color[1], color[2] });
    // A display's colours are relative to its own white: scaled so that the
    // white's Y is 100, then adapted from that white to D50.
    if (inputs.display || inputs.absoluteXyz) {
        if (const auto white = displayWhite(inputs, xyz, patches)) {
            // With a white of Y 250 the scale is 0.4, so a patch of Y 50 becomes 20. The white
            // itself becomes exactly Y 100 and adapts to the D50 white, hence L* 100.
            const double scale = 100 / xyz[*white].Y;
            const XyzValue whiteXyz { xyz[*white].X * scale, 100, xyz[*white].Z * scale };
            for (std::size_t i = 0; i < patches.size(); ++i) {
                const XyzValue scaled { xyz[i].X * scale, xyz[i].Y * scale, xyz[i].Z * scale };
                patches[i].lab = toLab(xyzToLab(platform::colormath::adaptToD50(scaled, whiteXyz), platform::colormath::d50White()));
            }
            // Returns here because the colours are finished. When no white is found, control falls
            // through and the values are treated like those of a print.
            return;
        }
    }
    if (inputs.source == QLColorSource::spectra) {
        // Brings percentages to fractions; spectralWhite must be the result of a perfect white on
        // that same fraction scale.
        const double scale = inputs.spectraInPercent ? 0.01 : 1;
        for (std::size_t i = 0; i < patches.size(); ++i)
            patches[i].lab = toLab(xyzToLab({ xyz[i].X * scale, xyz[i].Y * scale, xyz[i].Z * scale }, inputs.spectralWhite));
        return;
    }
    const double scale = inputs.xyzOnUnitScale ? 100 : 1;
    for (std::size_t i = 0; i < patches.size(); ++i)
        patches[i].lab = toLab(platform::colormath::xyzToLabD50(xyz[i].X * scale, xyz[i].Y * scale, xyz[i].Z * scale));
}

bool spectraInPercent(const MeasurementProperties& properties, SpectralScale stated, std::size_t values, std::size_t above)
{
    // The field names' own statement comes before the keyword, and the keyword before the count.
    if (stated != SpectralScale::unstated)
        return stated == SpectralScale::percent;
    // SPECTRAL_NORM names the value of a perfect reflector: 1 or 100.
    for (const auto& [keyword, value] : properties) {
        // A norm written any other way decides nothing, and the search goes on to later properties
        // and then to the count.
        if (keyword == "SPECTRAL_NORM") {
            const std::string_view norm = platform::text::trimmedBlanks(value);
            if (norm == "100" || norm == "100.0")
                return true;
            if (norm == "1" || norm == "1.0")
                return false;
        }
    }
    // A fraction passes 1.5 only where a patch fluoresces, a few values of
    // a few patches; in percent all but the darkest values do.
    return values > 0 && static_cast<double>(above) > 0.1 * static_cast<double>(values);
}

bool xyzOnUnitScale(const MeasurementProperties& properties, std::span<const std::array<double, 3>> xyz)
{
    for (const auto& [keyword, value] : properties) {
        // Only a YES settles the matter. Any other value leaves it to the numbers below.
        if (keyword == "NORMALIZED_TO_Y_100" && asciiUppercased(platform::text::trimmedBlanks(value)) == "YES")
            return false;
    }
    // On the 0 to 1 scale nothing passes the perfect white by much: X, Y
    // and Z stay below 1.2 even for paper that fluoresces. Dark patches on
    // the 0 to 100 scale pass it in one value or another, unless every
    // patch is darker than L* 10.
    return std::all_of(xyz.begin(), xyz.end(), [](const std::array<double, 3>& value) {
        return value[0] <= 1.2 && value[1] <= 1.2 && value[2] <= 1.2;
    });
}

bool isAbsoluteXyz(std::span<const std::array<double, 3>> xyz)
{
    // Looks at Y alone, because X or Z of an ordinary white can pass 105: the Z of D65 is about
    // 108.9.
    return std::any_of(xyz.begin(), xyz.end(), [](const std::array<double, 3>& value) { return value[1] > 105; });
}
