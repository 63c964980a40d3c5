/*
 * Checks the step from JSON text to plain records, before any document is built from them.
 * decodeText gives a record when the text fits its type and an empty result otherwise. The first
 * tests compare decoded records field by field with ones built by hand, including the difference
 * between an absent member and an empty one. The table at the end goes through `decodes`, which
 * turns a Kind into the record type to try, and expects each text to be refused as a whole.
 */
#include "decodeText.h"
#include "loading/KVRRecords.h"
#include "loading/VLPVRXRecords.h"

#include <gtest/gtest.h>

namespace {

using Curves = std::vector<std::vector<double>>;

TEST(KVRRecords, decodeTheVersion1Example)
{
    // "version" is written in the text but has no place in the expected record: this type passes
    // over it as it does over other unknown members.
    const auto profile = decodeText<QLKVRv1JSON>(R"({
        "profileName": "Warm Tone", "version": 2,
        "KVRInkComponents": {"K": {"lab": [[95.1, 0.2, 1.9], [12, 0.1, -0.4]]}, "LK": {}}})");
    ASSERT_TRUE(profile);
    // Only `lab` is set, so the comparison also requires the component's other members to have
    // stayed absent.
    QLKVRComponentJSON k;
    k.lab = Curves { { 95.1, 0.2, 1.9 }, { 12, 0.1, -0.4 } };
    EXPECT_EQ(*profile, (QLKVRv1JSON { "Warm Tone", { { "K", k }, { "LK", {} } } }));
}

TEST(KVRRecords, decodeTheVersion3Example)
{
    const auto profile = decodeText<QLKVRv3JSON>(R"({"version": 3, "profileName": "Neutral",
        "samples": [{"L": 96, "a": 0.1, "b": 2.2}, {"L": 20.5, "a": 0, "b": -1}],
        "inkComponents": [{"name": "K"}, {"name": "LK"}, {}]})");
    ASSERT_TRUE(profile);
    // The third ink is {} in the text and must come out as an entry without a name. The record
    // keeps the entry, so the number of inks still matches the file.
    const QLKVRv3JSON expected { 3, "Neutral",
        std::vector<QLKVRv3SampleJSON> { { 96, 0.1, 2.2 }, { 20.5, 0, -1 } },
        std::vector<QLKVRv3CurveJSON> { { "K" }, { "LK" }, { std::nullopt } } };
    EXPECT_EQ(*profile, expected);
}

TEST(KVRRecords, decodeTheComponentExample)
{
    const auto component = decodeText<QLKVRComponentJSON>(R"({"ink": "K", "inkList": ["K"],
        "quad": [[0, 0.5, 1]], "lab": [[95, 0, 2], [50, 1]], "notes": "first try"})");
    ASSERT_TRUE(component);
    // The row { 50, 1 } has two numbers and is kept as written. Decoding does not check the length
    // of a row, so code that uses these records must do it.
    const QLKVRComponentJSON expected { "K", std::vector<std::string> { "K" }, Curves { { 0, 0.5, 1 } },
        Curves { { 95, 0, 2 }, { 50, 1 } }, "first try" };
    EXPECT_EQ(*component, expected);
}

TEST(KVRRecords, decodeTheSmallestTexts)
{
    // The members of these two records are optional, so {} decodes to a default record. Version 1
    // requires KVRInkComponents, which makes the third text the smallest one it accepts.
    EXPECT_EQ(decodeText<QLKVRComponentJSON>("{}"), QLKVRComponentJSON {});
    EXPECT_EQ(decodeText<QLKVRv3JSON>("{}"), QLKVRv3JSON {});
    EXPECT_EQ(decodeText<QLKVRv1JSON>(R"({"KVRInkComponents": {}})"), QLKVRv1JSON {});
}

TEST(VLPRecord, decodesTheExample)
{
    const auto process = decodeText<QLVLPJSON>(R"({"processName": "Process A", "printer": "Printer B",
        "paper": null, "correctionCurveType": "type C", "correctionCurveArray": [0, 0.25, 0.5, 0.75, 1],
        "targetCIELab": [], "smoothedMeasurements": [{"L": 95, "a": 0, "b": 2}, {"L": 10.5, "a": 0.2, "b": -1}],
        "comment": "x"})");
    ASSERT_TRUE(process);
    // Members not set below must be absent after decoding. `paper` is one of them, as null counts
    // as absent for an optional member, and the unknown "comment" leaves no trace.
    QLVLPJSON expected;
    expected.processName = "Process A";
    expected.printer = "Printer B";
    expected.correctionCurveType = "type C";
    expected.correctionCurveArray = std::vector<double> { 0, 0.25, 0.5, 0.75, 1 };
    // An empty array is present but empty, which is not equal to the absent originalMeasurements.
    expected.targetCIELab = std::vector<QLLab> {};
    expected.smoothedMeasurements = std::vector<QLLab> { { 95, 0, 2 }, { 10.5, 0.2, -1 } };
    EXPECT_EQ(*process, expected);
}

TEST(VRXRecord, decodesTheExample)
{
    const auto profile = decodeText<QLVRXJSON>(R"({"profileName": "Profile D", "kind": "correction",
        "device": {"driver": "Driver E", "channels": 8}, "print": {"resolution": "high"},
        "quadCurves": [[0, 10, 20], [0, 5]], "inkList": ["K", "LK"], "inputs": {"G": {"K": [0, 1]}},
        "linearization": {"correction": [0, 0.5, 1]}})");
    ASSERT_TRUE(profile);
    QLVRXJSON expected;
    expected.profileName = "Profile D";
    expected.kind = "correction";
    expected.device = QLVRXJSON::Device { "Driver E", 8 };
    expected.print = QLVRXJSON::Print { "high" };
    expected.quadCurves = Curves { { 0, 10, 20 }, { 0, 5 } };
    expected.inkList = std::vector<std::string> { "K", "LK" };
    // Two levels of names lead to a curve: the group "G" holds the ink "K", whose values are 0 and
    // 1.
    expected.inputs = QLVRXJSON::Inputs { { "G", { { "K", { 0, 1 } } } } };
    // Only the correction is in the text. The two empty braces stand for the other members, which
    // must be absent.
    expected.linearization = QLVRXJSON::Linearization { std::vector<double> { 0, 0.5, 1 }, {}, {} };
    EXPECT_EQ(*profile, expected);
}

TEST(VRXRecord, keepsEmptyNestedRecordsAndGroups)
{
    // "print" appears twice, first as null and then as an object, and the later one must win.
    // "Correction" differs from the known member in case only, so it is unknown and its number
    // does no harm.
    const auto profile = decodeText<QLVRXJSON>(
        R"({"device": {}, "print": null, "linearization": {"Correction": 1}, "inputs": {"G": {}},
            "quadCurves": [[]], "print": {"resolution": "720"}})");
    ASSERT_TRUE(profile);
    // The device is present with nothing in it, which must not be equal to a missing device.
    EXPECT_EQ(profile->device, QLVRXJSON::Device {});
    EXPECT_EQ(profile->print, QLVRXJSON::Print { "720" });
    EXPECT_EQ(profile->linearization, QLVRXJSON::Linearization {});
    EXPECT_EQ(profile->inputs, (QLVRXJSON::Inputs { { "G", {} } }));
    // A list with one empty curve in it, not an empty list.
    EXPECT_EQ(profile->quadCurves, Curves { {} });
    EXPECT_EQ(decodeText<QLVRXJSON>("{}"), QLVRXJSON {});
    // Member names match by exact case and spelling, so "Name" is ignored and the record stays at
    // its defaults.
    EXPECT_EQ(decodeText<QLVLPJSON>(R"({"Name": "x"})"), QLVLPJSON {});
}

// Names the record types at run time, so that one table can hold texts for different templates.
enum class Kind { kvrV1, kvrV3, kvrc, vlp, vrx, probe };

// A text with the record type that must refuse it. The unnamed namespace keeps this struct apart
// from the one of the same name in the loadDocument tests.
struct RefusedCase {
    const char* name;
    Kind kind;
    const char* json;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.json; }

// The template argument of decodeText has to be known at compile time, so the switch has one call
// for each Kind. A new Kind needs its own case here.
bool decodes(Kind kind, std::string_view json)
{
    switch (kind) {
    case Kind::kvrV1:
        return decodeText<QLKVRv1JSON>(json).has_value();
    case Kind::kvrV3:
        return decodeText<QLKVRv3JSON>(json).has_value();
    case Kind::kvrc:
        return decodeText<QLKVRComponentJSON>(json).has_value();
    case Kind::vlp:
        return decodeText<QLVLPJSON>(json).has_value();
    case Kind::vrx:
        return decodeText<QLVRXJSON>(json).has_value();
    case Kind::probe:
        return decodeText<QLVersionProbe>(json).has_value();
    }
    // No enumerator gets this far, since each case above returns. The line gives the function a
    // value on every path.
    return false;
}

class RecordRefuses : public testing::TestWithParam<RefusedCase> { };

TEST_P(RecordRefuses, theWholeText)
{
    // One wrong element is enough to refuse the text: in v3_sample_without_b the first sample is
    // complete and only the second lacks its "b".
    EXPECT_FALSE(decodes(GetParam().kind, GetParam().json));
}

// Values are not converted: the string "3" and true are no numbers, and 3.5 or 7.5 is refused
// where an integer is wanted. Null is accepted for an optional member, but not as an array
// element, as a value in a map of names, or for a required member such as "b" or KVRInkComponents.
// Lab values have one shape per place: rows such as [50, 0, 0] in ink components, objects with L,
// a and b in the other lists. The probe cases matter to the loader, whose own tests read a profile
// with version "3" as version 1.
INSTANTIATE_TEST_SUITE_P(Formats, RecordRefuses,
    testing::Values(
        RefusedCase { "v1_empty_object", Kind::kvrV1, "{}" },
        RefusedCase { "v1_components_null", Kind::kvrV1, R"({"KVRInkComponents": null})" },
        RefusedCase { "v1_components_array", Kind::kvrV1, R"({"KVRInkComponents": []})" },
        RefusedCase { "v1_components_other_case", Kind::kvrV1, R"({"kvrInkComponents": {}})" },
        RefusedCase { "v1_component_null", Kind::kvrV1, R"({"KVRInkComponents": {"K": null}})" },
        RefusedCase { "v1_nested_lab_string", Kind::kvrV1, R"({"KVRInkComponents": {"K": {"lab": [[1, "2", 3]]}}})" },
        RefusedCase { "v3_version_fraction", Kind::kvrV3, R"({"version": 3.5})" },
        RefusedCase { "v3_version_string", Kind::kvrV3, R"({"version": "3"})" },
        RefusedCase { "v3_version_true", Kind::kvrV3, R"({"version": true})" },
        RefusedCase { "v3_sample_without_b", Kind::kvrV3,
            R"({"samples": [{"L": 1, "a": 2, "b": 3}, {"L": 1, "a": 2}]})" },
        RefusedCase { "v3_sample_b_null", Kind::kvrV3, R"({"samples": [{"L": 1, "a": 2, "b": null}]})" },
        RefusedCase { "v3_sample_as_row", Kind::kvrV3, R"({"samples": [[1, 2, 3]]})" },
        RefusedCase { "v3_ink_name_number", Kind::kvrV3, R"({"inkComponents": [{"name": 5}]})" },
        RefusedCase { "v3_ink_components_object", Kind::kvrV3, R"({"inkComponents": {}})" },
        RefusedCase { "kvrc_ink_number", Kind::kvrc, R"({"ink": 5})" },
        RefusedCase { "kvrc_ink_list_null_element", Kind::kvrc, R"({"inkList": ["K", null]})" },
        RefusedCase { "kvrc_ink_list_lone_string", Kind::kvrc, R"({"inkList": "K"})" },
        RefusedCase { "kvrc_lab_string_in_row", Kind::kvrc, R"({"lab": [[50, "0", 0]]})" },
        RefusedCase { "kvrc_quad_flat", Kind::kvrc, R"({"quad": [0, 1]})" },
        RefusedCase { "kvrc_top_level_array", Kind::kvrc, "[]" },
        RefusedCase { "vlp_lab_as_row", Kind::vlp, R"({"targetCIELab": [[50, 0, 0]]})" },
        RefusedCase { "vlp_lab_without_b", Kind::vlp, R"({"targetCIELab": [{"L": 1, "a": 2, "b": 3}, {"L": 1, "a": 2}]})" },
        RefusedCase { "vlp_lab_lower_l", Kind::vlp, R"({"smoothedMeasurements": [{"l": 1, "a": 2, "b": 3}]})" },
        RefusedCase { "vlp_lab_string", Kind::vlp, R"({"originalMeasurements": [{"L": 1, "a": 2, "b": "3"}]})" },
        RefusedCase { "vlp_curve_bool", Kind::vlp, R"({"correctionCurveArray": [0, false]})" },
        RefusedCase { "vlp_name_number", Kind::vlp, R"({"processName": 1})" },
        RefusedCase { "vrx_resolution_number", Kind::vrx, R"({"print": {"resolution": 720}})" },
        RefusedCase { "vrx_channels_fraction", Kind::vrx, R"({"device": {"channels": 7.5}})" },
        RefusedCase { "vrx_channels_string", Kind::vrx, R"({"device": {"channels": "8"}})" },
        RefusedCase { "vrx_device_array", Kind::vrx, R"({"device": []})" },
        RefusedCase { "vrx_print_string", Kind::vrx, R"({"print": "high"})" },
        RefusedCase { "vrx_version_string", Kind::vrx, R"({"version": "1"})" },
        RefusedCase { "vrx_soft_proof_row", Kind::vrx, R"({"softProofLab": [[50, 0, 0]]})" },
        RefusedCase { "vrx_inputs_outer_null", Kind::vrx, R"({"inputs": {"G": null}})" },
        RefusedCase { "vrx_inputs_inner_null", Kind::vrx, R"({"inputs": {"G": {"K": null}}})" },
        RefusedCase { "vrx_inputs_inner_number", Kind::vrx, R"({"inputs": {"G": {"K": 1}}})" },
        RefusedCase { "vrx_inputs_array", Kind::vrx, R"({"inputs": []})" },
        RefusedCase { "vrx_linearization_target_row", Kind::vrx, R"({"linearization": {"target": [[1, 2, 3]]}})" },
        RefusedCase { "vrx_ink_list_number", Kind::vrx, R"({"inkList": ["K", 1]})" },
        RefusedCase { "probe_version_string", Kind::probe, R"({"version": "3"})" },
        RefusedCase { "probe_version_fraction", Kind::probe, R"({"version": 2.5})" },
        RefusedCase { "probe_version_object", Kind::probe, R"({"version": {}})" },
        RefusedCase { "probe_top_level_array", Kind::probe, "[]" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
