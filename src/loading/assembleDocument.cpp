/*
 * Builds a document from each kind of decoded record, settling which of several overlapping fields
 * to use and what stands in for absent ones. Names fall back to the caller's base name and missing
 * lists become empty, so an incomplete record still gives a document. Some choices ask only
 * whether a field is present, others also that it is not empty; swapping one test for the other
 * changes which data is used. Component and channel extraction is left to the extract functions.
 */
#include "loading/assembleDocument.h"

#include "loading/extractKVRComponents.h"
#include "loading/extractVRXChannelCurves.h"
#include "platform/text/Text.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string joinedSubtitle(const std::vector<std::string>& parts)
{
    std::string subtitle;
    for (const std::string& part : parts) {
        // Compares addresses, not text, so a later part that reads the same as the first still
        // gets its separator. With no parts the loop never runs and front() is not called.
        if (&part != &parts.front())
            subtitle += QLSubtitleSeparator;
        subtitle += part;
    }
    return subtitle;
}

bool isPresentAndNonEmpty(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

template <class T>
bool isPresentAndNonEmpty(const std::optional<std::vector<T>>& list)
{
    return list && !list->empty();
}

// A present name wins even when empty; the file name stands in only for an
// absent one.
std::string nameOr(const std::optional<std::string>& name, const std::string& baseName)
{
    return name ? *name : baseName;
}

std::string vrxSubtitle(const QLVRXJSON& profile)
{
    std::vector<std::string> parts;
    // A mode without inputs falls through to the test of `kind`. An absent kind compares unequal
    // to the text, so it ends as a quad preset. One branch is always taken, so the subtitle never
    // lacks its first part.
    if (profile.mode && profile.inputs)
        parts.push_back("VardaneRIP " + *profile.mode + " profile");
    else if (profile.kind == "correction")
        parts.emplace_back("Correction preset");
    else
        parts.emplace_back("Quad preset");
    // Driver and resolution count when present, even if empty.
    if (profile.device && profile.device->driver)
        parts.push_back(*profile.device->driver);
    if (profile.print && profile.print->resolution)
        parts.push_back(*profile.print->resolution);
    if (isPresentAndNonEmpty(profile.printer))
        parts.push_back(*profile.printer);
    if (isPresentAndNonEmpty(profile.paper))
        parts.push_back(*profile.paper);
    return joinedSubtitle(parts);
}

// The first present list ends the search, even when it is empty.
std::vector<QLLab> vrxRamp(const QLVRXJSON& profile)
{
    const auto& linearization = profile.linearization;
    // Intended colours come before measured ones. An empty softProofLab beside a measuredLab of 21
    // colours therefore gives an empty ramp.
    if (profile.softProofLab)
        return *profile.softProofLab;
    if (linearization && linearization->target)
        return *linearization->target;
    if (profile.measuredLab)
        return *profile.measuredLab;
    if (linearization && linearization->measured)
        return *linearization->measured;
    return {};
}

} // namespace

QLDocument::KvrV1 assembleKvrV1(const QLKVRv1JSON& profile, const std::string& baseName)
{
    return { nameOr(profile.profileName, baseName), extractKVRComponents(profile.KVRInkComponents) };
}

// Takes the record by value so that its samples can be moved out; a caller that moves its record
// in avoids copying a large list.
QLDocument::KvrV3 assembleKvrV3(QLKVRv3JSON profile, const std::string& baseName)
{
    QLDocument::KvrV3 document { nameOr(profile.profileName, baseName), {}, {} };
    if (profile.inkComponents) {
        for (const QLKVRv3CurveJSON& component : *profile.inkComponents) {
            // Unnamed components are dropped, so positions may shift: of three components with the
            // second unnamed, the third's name lands at index 1.
            if (component.name)
                document.componentNames.push_back(*component.name);
        }
    }
    if (profile.samples)
        document.labs = std::move(*profile.samples);
    return document;
}

QLDocument::Kvrc assembleKvrc(const QLKVRComponentJSON& component, const std::string& baseName)
{
    // Filled by position, so the order here must follow the members of QLDocument::Kvrc.
    return {
        nameOr(component.ink, baseName),
        component.inkList.value_or(std::vector<std::string> {}),
        component.quad.value_or(std::vector<std::vector<double>> {}),
        labRowsToRamp(component.lab),
    };
}

QLDocument::Vlp assembleVlp(const QLVLPJSON& process, const std::string& baseName)
{
    std::vector<std::string> parts;
    // Unlike the VRX subtitle, this one has no fixed first part and is empty when all three fields
    // are absent or empty.
    if (isPresentAndNonEmpty(process.correctionCurveType))
        parts.push_back(platform::text::capitalized(*process.correctionCurveType) + " process");
    if (isPresentAndNonEmpty(process.printer))
        parts.push_back(*process.printer);
    if (isPresentAndNonEmpty(process.paper))
        parts.push_back(*process.paper);

    QLDocument::Vlp document;
    document.name = nameOr(process.processName, baseName);
    document.subtitle = joinedSubtitle(parts);
    // The colours and their label are chosen together, so the label tells which list is shown.
    // Empty lists are passed over here, unlike in vrxRamp: an empty targetCIELab with filled
    // smoothedMeasurements shows the latter.
    if (isPresentAndNonEmpty(process.targetCIELab)) {
        document.softProof = *process.targetCIELab;
        document.softProofLabel = "Soft Proof";
    } else if (isPresentAndNonEmpty(process.smoothedMeasurements)) {
        document.softProof = *process.smoothedMeasurements;
        document.softProofLabel = "Soft Proof (smoothed measurements)";
    } else if (isPresentAndNonEmpty(process.originalMeasurements)) {
        document.softProof = *process.originalMeasurements;
        document.softProofLabel = "Measurements";
    } else {
        // With no colours to show, softProof keeps its default and the label is still set.
        document.softProofLabel = "Soft Proof";
    }
    document.correctionCurve = process.correctionCurveArray;
    return document;
}

QLDocument::Vrx assembleVrx(const QLVRXJSON& profile, const std::string& baseName)
{
    QLVRXChannels channels = extractVRXChannelCurves(profile);
    QLDocument::Vrx document;
    // Tries name, then profileName, then the file's base name; the first one present wins, even if
    // empty.
    document.name = profile.name ? *profile.name : nameOr(profile.profileName, baseName);
    document.subtitle = vrxSubtitle(profile);
    document.channelNames = std::move(channels.channelNames);
    document.curves = std::move(channels.curves);
    document.ramp = vrxRamp(profile);
    // Presence alone decides, so an empty correctionCurve still hides the one under linearization.
    // With neither, the document's member keeps its default.
    if (profile.correctionCurve)
        document.correctionCurve = profile.correctionCurve;
    else if (profile.linearization && profile.linearization->correction)
        document.correctionCurve = profile.linearization->correction;
    return document;
}
