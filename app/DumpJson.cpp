/*
 * Writes a loaded document as one JSON object: its kind and name first, then the fields of
 * whichever format it holds. std::visit picks the WriteFields overload for the stored content, and
 * that overload adds its keys to the object dumpDocumentJson has opened and will close. The small
 * functions at the top write single values, such as a colour or a list of curves, and all share
 * the one JsonWriter, so the order of calls is the order of the output.
 */
#include "DumpJson.h"

#include "JsonWriter.h"

#include "measurement/analyseWedge.h"

#include <unordered_map>

namespace {

void writeLab(JsonWriter& json, const QLLab& lab)
{
    json.beginObject();
    json.key("L"), json.number(lab.L);
    json.key("a"), json.number(lab.a);
    json.key("b"), json.number(lab.b);
    json.endObject();
}

void writeLabs(JsonWriter& json, const std::vector<QLLab>& labs)
{
    json.array(labs, [&](const QLLab& lab) { writeLab(json, lab); });
}

// Expects its key to be written already, or an enclosing array to be open, as do the other value
// helpers here.
void writeCurve(JsonWriter& json, const QLCurve& curve)
{
    json.array(curve, [&](double value) { json.number(value); });
}

void writeCurves(JsonWriter& json, const std::vector<QLCurve>& curves)
{
    json.array(curves, [&](const QLCurve& curve) { writeCurve(json, curve); });
}

void writeStrings(JsonWriter& json, const std::vector<std::string>& strings)
{
    json.array(strings, [&](const std::string& text) { json.string(text); });
}

// An absent curve becomes null so that the key just written gets a value; writing nothing would
// leave it dangling.
void writeOptionalCurve(JsonWriter& json, const std::optional<QLCurve>& curve)
{
    if (curve)
        writeCurve(json, *curve);
    else
        json.null();
}

// One overload for each kind of content. std::visit does not compile if an alternative has no
// overload that accepts it, so a new document type needs one here. The overloads write keys only
// and must leave the outer object open.
struct WriteFields {
    JsonWriter& json;

    void operator()(const QLDocument::KvrV1& document) const
    {
        json.key("components");
        json.array(document.components, [&](const QLDocument::Component& component) {
            json.beginObject();
            json.key("name"), json.string(component.name);
            json.key("ramp"), writeLabs(json, component.ramp);
            json.endObject();
        });
    }
    // Colours form one flat list here, beside the names, instead of a ramp inside each component
    // as above.
    void operator()(const QLDocument::KvrV3& document) const
    {
        json.key("componentNames"), writeStrings(json, document.componentNames);
        json.key("labs"), writeLabs(json, document.labs);
    }
    void operator()(const QLDocument::Kvrc& document) const
    {
        json.key("channelNames"), writeStrings(json, document.channelNames);
        json.key("curves"), writeCurves(json, document.curves);
        json.key("ramp"), writeLabs(json, document.ramp);
    }
    void operator()(const QLDocument::Quad& document) const
    {
        // These fields sit one level deeper, under "file", unlike those of the other kinds.
        json.key("file");
        json.beginObject();
        json.key("inkNames"), writeStrings(json, document.file.inkNames);
        json.key("curves"), writeCurves(json, document.file.curves);
        json.key("headerLine"), json.string(document.file.headerLine);
        json.endObject();
    }
    void operator()(const QLDocument::Vlp& document) const
    {
        json.key("subtitle"), json.string(document.subtitle);
        json.key("softProof"), writeLabs(json, document.softProof);
        json.key("softProofLabel"), json.string(document.softProofLabel);
        json.key("correctionCurve"), writeOptionalCurve(json, document.correctionCurve);
    }
    void operator()(const QLDocument::Vrx& document) const
    {
        json.key("subtitle"), json.string(document.subtitle);
        json.key("channelNames"), writeStrings(json, document.channelNames);
        json.key("curves"), writeCurves(json, document.curves);
        json.key("ramp"), writeLabs(json, document.ramp);
        json.key("correctionCurve"), writeOptionalCurve(json, document.correctionCurve);
    }
    // Writes its own key as well as the value, unlike the helpers at the top. The steps go out as
    // a count, and the largest deviation is paired with the tone at which it occurs.
    void writeWedge(const QLWedge& wedge) const
    {
        json.key("wedge");
        json.beginObject();
        json.key("steps"), json.number(static_cast<double>(wedge.steps.size()));
        json.key("toneZeroL"), json.number(wedge.toneZeroL);
        json.key("darkestL"), json.number(wedge.darkestL);
        json.key("maxDeviation");
        json.beginObject();
        json.key("deltaL"), json.number(wedge.maxDeviation);
        json.key("at"), json.number(wedge.maxDeviationTone);
        json.endObject();
        json.key("meanA"), json.number(wedge.meanA);
        json.key("meanB"), json.number(wedge.meanB);
        json.endObject();
    }

    void operator()(const QLDocument::Measurement& document) const
    {
        const QLMeasurementFile& file = document.file;
        json.key("format"), json.string(file.format);
        json.key("measured"), json.boolean(file.measured());
        writeProperties(file.properties);
        json.key("patches");
        json.array(file.patches, [&](const QLMeasurementPatch& patch) {
            json.beginObject();
            json.key("id");
            // A patch without an id still has the key, with null, so all patches have the same
            // four keys.
            if (patch.id)
                json.string(*patch.id);
            else
                json.null();
            json.key("device");
            json.beginObject();
            // Values are matched to field names by position, stopping at the shorter list: 4 names
            // and 3 values give 3 entries.
            for (std::size_t i = 0; i < patch.device.size() && i < file.deviceFields.size(); ++i)
                json.key(file.deviceFields[i]), json.number(patch.device[i]);
            json.endObject();
            json.key("lab"), writeLab(json, patch.lab);
            json.endObject();
        });
        json.key("colorSource"), json.string(colorSourceName(file.colorSource));
        json.key("viewingCondition"), json.string(file.viewingCondition);
        json.key("notes"), json.array(file.notes, [&](const std::string& note) { json.string(note); });
        // The key is present only if the analysis yields a wedge; here absence is not written as
        // null.
        if (const std::optional<QLWedge> wedge = analyseWedge(file))
            writeWedge(*wedge);
    }

    // Each keyword once, in the order of its first use; a keyword the file
    // repeats has all its values, in file order.
    void writeProperties(const std::vector<std::pair<std::string, std::string>>& properties) const
    {
        // The views point into `properties`, which outlives both containers, so no text is copied.
        // The vector keeps the order of first use, which the unordered map cannot; the map only
        // finds a keyword's place in it.
        std::vector<std::pair<std::string_view, std::vector<std::string_view>>> keywords;
        std::unordered_map<std::string_view, std::size_t> indexOf;
        for (const auto& [keyword, value] : properties) {
            // The current size is the place a new keyword will take. For A=1, B=2, A=3, A gets 0
            // and B gets 1; the third entry finds 0 and adds its value there, giving A ["1", "3"]
            // and B "2".
            const auto [found, added] = indexOf.try_emplace(keyword, keywords.size());
            if (added)
                keywords.emplace_back(keyword, std::vector<std::string_view> {});
            keywords[found->second].second.push_back(value);
        }
        json.key("properties");
        json.beginObject();
        for (const auto& [keyword, values] : keywords) {
            json.key(keyword);
            // A keyword used once has a plain string and a repeated one an array, so readers must
            // accept both forms.
            if (values.size() == 1) {
                json.string(values.front());
                continue;
            }
            json.beginArray();
            for (std::string_view value : values)
                json.string(value);
            json.endArray();
        }
        json.endObject();
    }

    // These names are part of the output, so changing one changes what readers of the JSON see.
    // The views refer to literals and stay valid.
    static std::string_view colorSourceName(QLColorSource source)
    {
        switch (source) {
        case QLColorSource::lab:
            return "lab";
        case QLColorSource::xyz:
            return "xyz";
        case QLColorSource::spectra:
            return "spectra";
        case QLColorSource::deviceValues:
            return "deviceValues";
        }
        return "";
    }
};

} // namespace

std::string dumpDocumentJson(const QLDocument& document)
{
    JsonWriter json;
    json.beginObject();
    json.key("kind"), json.string(document.caseName());
    json.key("name"), json.string(document.name());
    // The fields land beside "kind" and "name" in the same object, so no overload may use those
    // two keys at its top level.
    std::visit(WriteFields { json }, document.content);
    json.endObject();
    return json.take();
}
