/*
 * Composes the line of text that describes a document, from its kind and its counts, names or
 * measured figures. makeSummaryLine hands the document's content to the matching overload of
 * Summarize, and the helpers before it supply plurals, name lists, tidied keyword values and wedge
 * figures. Parts share one separator, and an optional part brings its own, so that a missing part
 * leaves no stray separator behind.
 */
#include "ui/SummaryLine.h"

#include "measurement/analyseWedge.h"
#include "measurement/parseMeasurementFile.h"
#include "platform/text/Text.h"
#include "ui/WedgeNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view separator = QLSubtitleSeparator;

// "1 ink", "0 inks", "2 inks": plural unless the count is exactly one.
std::string counted(size_t count, std::string_view unit)
{
    std::string text = std::to_string(count);
    (text += ' ') += unit;
    if (count != 1)
        text += 's';
    return text;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i)
            text += ", ";
        text += names[i];
    }
    return text;
}

std::string withSubtitle(std::string_view kind, const std::string& subtitle)
{
    std::string text(kind);
    if (!subtitle.empty())
        (text += separator) += subtitle;
    return text;
}

// The value of the first of `keywords` that the file gives, non-empty.
std::string propertyOf(const QLMeasurementFile& file, std::initializer_list<std::string_view> keywords)
{
    // Keywords are in order of preference: a later one counts only when no property gives an
    // earlier one a value, whatever their order in the file.
    for (std::string_view keyword : keywords) {
        for (const auto& [name, value] : file.properties) {
            if (platform::text::equalIgnoringAsciiCase(name, keyword) && !value.empty())
                return value;
        }
    }
    return {};
}

// "52-step wedge  ·  L* 94.6 → 2.4  ·  largest ΔL* −4.8 at 80 %"
std::string wedgeSummary(const QLWedge& wedge)
{
    // Only the deviation asks for a plus sign: 4.8 reads +4.8 there, while the two L* ends get
    // none.
    return std::to_string(wedge.steps.size()) + "-step wedge" + std::string(separator) + "L* "
        + oneDecimal(wedge.toneZeroL) + " \u2192 " + oneDecimal(wedge.darkestL) + std::string(separator)
        + "largest \u0394L* " + oneDecimal(wedge.maxDeviation, QLSign::always) + " at " + tonePercent(wedge.maxDeviationTone);
}

// A keyword's value as one short run of text: tabs, line breaks and other
// control characters become single spaces, and a long value is cut at a
// word, with an ellipsis.
std::string shownValue(std::string_view value)
{
    constexpr size_t longest = 40;
    std::string text;
    for (char c : value) {
        // The cast matters where char is signed: the bytes of UTF-8 sequences would be negative
        // there and pass for control characters.
        const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        if (control || c == ' ') {
            // A space is added only after something other than a space, so runs collapse and the
            // text never starts with one.
            if (!text.empty() && text.back() != ' ')
                text += ' ';
        } else {
            text += c;
        }
    }
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    // Code points, not bytes: UTF-8 continuation bytes do not count.
    size_t characters = 0;
    size_t cut = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // True at the 41st character, whose byte offset becomes the cut. Text of up to 40
        // characters leaves the cut at 0 and is returned whole.
        if (characters++ == longest) {
            cut = i;
            break;
        }
    }
    if (cut == 0)
        return text;
    // The search includes the cut itself, so a space right after the 40th character keeps all 40.
    // Without a space the text ends at the cut, which is the start of a character, so no UTF-8
    // sequence is split.
    const size_t space = text.rfind(' ', cut);
    text.erase(space != std::string::npos && space > 0 ? space : cut);
    return text + "\u2026";
}

struct Summarize {
    std::string operator()(const QLDocument::KvrV1& document) const
    {
        return "KVR Ink Profile (V1)" + std::string(separator) + counted(document.components.size(), "component");
    }

    std::string operator()(const QLDocument::KvrV3& document) const
    {
        std::string text = "KVR Profile (V3)" + std::string(separator)
            + counted(document.componentNames.size(), "component");
        // Without names the parentheses are left out rather than shown empty.
        if (!document.componentNames.empty())
            text += "  (" + joined(document.componentNames) + ")";
        // Always this plural form, also for one sample.
        return text + std::string(separator) + std::to_string(document.labs.size()) + " color samples";
    }

    std::string operator()(const QLDocument::Kvrc& document) const
    {
        // The curves are counted, not the channel names.
        return "KVR Ink Component" + std::string(separator) + counted(document.curves.size(), "channel");
    }

    std::string operator()(const QLDocument::Quad& document) const
    {
        const auto& inks = document.file.inkNames;
        return "QuadToneRIP Curve" + std::string(separator) + counted(inks.size(), "ink") + "  (" + joined(inks)
            + ")";
    }

    std::string operator()(const QLDocument::Vlp& document) const
    {
        return withSubtitle("VLP Linearization Process", document.subtitle);
    }

    std::string operator()(const QLDocument::Vrx& document) const
    {
        return withSubtitle("VardaneChrome Profile", document.subtitle);
    }

    // The format, the patches, what the colours are where that needs
    // saying, then the instrument, the originator and the date where the
    // file names them.
    std::string operator()(const QLDocument::Measurement& document) const
    {
        const QLMeasurementFile& file = document.file;
        // A wedge returns early with its tone figures, so its line has no patch count, instrument,
        // originator or date.
        if (const std::optional<QLWedge> wedge = analyseWedge(file)) {
            std::string text = shownValue(file.format) + " Measurements" + std::string(separator) + wedgeSummary(*wedge);
            if (!file.viewingCondition.empty())
                (text += separator) += "L*a*b* for " + file.viewingCondition;
            return text;
        }
        const size_t count = file.patches.size();
        // The plural is written out because counted() would only add an s to "patch".
        std::string text = shownValue(file.format) + (file.measured() ? " Measurements" : " Target")
            + std::string(separator) + std::to_string(count) + (count == 1 ? " patch" : " patches");
        // At most one of these notes appears: missing measurements come first, and a viewing
        // condition keeps out the note on white.
        if (!file.measured())
            (text += separator) += "no measurements (approximate colors)";
        else if (!file.viewingCondition.empty())
            (text += separator) += "L*a*b* for " + file.viewingCondition;
        else if (isShownRelativeToWhite(file))
            (text += separator) += "absolute XYZ, relative to its white";
        for (const std::string& part : { propertyOf(file, { "INSTRUMENTATION", "TARGET_INSTRUMENT" }),
                 propertyOf(file, { "ORIGINATOR" }), propertyOf(file, { "CREATED" }) }) {
            // A value made only of spaces and control characters comes out empty here and is
            // skipped along with its separator.
            const std::string shown = shownValue(part);
            if (!shown.empty())
                (text += separator) += shown;
        }
        return text;
    }
};

} // namespace

std::string makeSummaryLine(const QLDocument& document)
{
    // std::visit needs Summarize to accept each kind the content can hold, so a new kind needs an
    // overload before this compiles.
    return std::visit(Summarize {}, document.content);
}
