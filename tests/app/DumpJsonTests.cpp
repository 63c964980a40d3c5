/*
 * Checks the exact JSON text that dumpDocumentJson gives for documents built in memory, so no
 * input file is read. Each row of the table pairs a document with its whole expected text, and one
 * parameterised test compares the two. Between them the rows cover curve profiles, a quad file and
 * measurements, along with the awkward values: absent against empty curves, numbers JSON cannot
 * hold, escapes and repeated keywords. To pin down a new rule, add a row rather than a test.
 */
#include "DumpJson.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One row of the table. The name becomes the suffix of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct Dump {
    const char* name;
    QLDocument document;
    const char* expected;
};

class DumpJson : public testing::TestWithParam<Dump> { };

TEST_P(DumpJson, WritesTheModel)
{
    // The whole text is compared, so the order of members, the spelling of numbers and the lack of
    // spaces between tokens are all part of what is fixed here.
    EXPECT_EQ(dumpDocumentJson(GetParam().document), GetParam().expected);
}

// JSON has no literal for these values or for the infinities, so the dump is expected to write
// them as the strings "NaN", "Infinity" and "-Infinity".
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Cases, DumpJson,
    testing::Values(
        Dump { "kvr_v1",
            { QLDocument::KvrV1 { "Warm", { { "K", { { 95.5, 0, -1 } } }, { "LK", {} } } } },
            R"({"kind":"kvrV1","name":"Warm","components":[{"name":"K","ramp":[{"L":95.5,"a":0,"b":-1}]},)"
            R"({"name":"LK","ramp":[]}]})" },
        Dump { "kvr_v3", { QLDocument::KvrV3 { "", { "K", "" }, { { 0.1, 1e21, -0.0 } } } },
            R"({"kind":"kvrV3","name":"","componentNames":["K",""],"labs":[{"L":0.1,"a":1e+21,"b":-0}]})" },
        Dump { "kvrc_non_finite_numbers", { QLDocument::Kvrc { "K", {}, { { nan, infinity, -infinity } }, {} } },
            R"({"kind":"kvrc","name":"K","channelNames":[],"curves":[["NaN","Infinity","-Infinity"]],"ramp":[]})" },
        Dump { "quad", { QLDocument::Quad { "q", { { "K" }, { { 0, 65535 } }, "## QuadToneRIP K" } } },
            R"({"kind":"quad","name":"q","file":{"inkNames":["K"],"curves":[[0,65535]],)"
            R"("headerLine":"## QuadToneRIP K"}})" },
        Dump { "vlp_absent_curve", { QLDocument::Vlp { "v", "", {}, "Soft Proof", std::nullopt } },
            R"({"kind":"vlp","name":"v","subtitle":"","softProof":[],"softProofLabel":"Soft Proof",)"
            R"("correctionCurve":null})" },
        Dump { "vrx_empty_curve", { QLDocument::Vrx { "x", "s", { "K" }, { { 1 } }, {}, QLCurve {} } },
            R"({"kind":"vrx","name":"x","subtitle":"s","channelNames":["K"],"curves":[[1]],"ramp":[],)"
            R"("correctionCurve":[]})" },
        Dump { "escaped_text", { QLDocument::KvrV1 { "a\"b\\c\n\x01\u00B7", {} } },
            R"({"kind":"kvrV1","name":"a\"b\\c\n\u0001)" "\u00B7" R"(","components":[]})" },
        Dump { "shortest_round_trip", { QLDocument::Vrx { "", "", {}, { { 0.1 + 0.2, 1.0 / 3 } }, {}, {} } },
            R"({"kind":"vrx","name":"","subtitle":"","channelNames":[],"curves":[[0.30000000000000004,)"
            R"(0.3333333333333333]],"ramp":[],"correctionCurve":null})" },
        Dump { "measurement_ids_devices_and_properties",
            { QLDocument::Measurement { "m",
                { "CGATS.17", { { "ORIGINATOR", "me" }, { "CREATED", "2022" } },
                    { { "A1", { 255, 0.5 }, { 50, -1, 2.5 } }, { std::nullopt, {}, { 0, 0, 0 } } }, QLColorSource::lab, "",
                    {}, { "RGB_R", "RGB_G" } } } },
            R"({"kind":"measurement","name":"m","format":"CGATS.17","measured":true,)"
            R"("properties":{"ORIGINATOR":"me","CREATED":"2022"},)"
            R"("patches":[{"id":"A1","device":{"RGB_R":255,"RGB_G":0.5},"lab":{"L":50,"a":-1,"b":2.5}},)"
            R"({"id":null,"device":{},"lab":{"L":0,"a":0,"b":0}}],"colorSource":"lab","viewingCondition":"","notes":[]})" },
        // A target: not measured. A repeated keyword keeps every value.
        Dump { "measurement_target_repeated_keyword_notes",
            { QLDocument::Measurement { "t",
                { "CTI1", { { "NOTE", "a" }, { "CREATED", "2022" }, { "NOTE", "b" } },
                    { { "1", { 0 }, { 100, 0, 0 } } }, QLColorSource::deviceValues, "", { "line 9: x" }, { "GRAY" } } } },
            R"({"kind":"measurement","name":"t","format":"CTI1","measured":false,)"
            R"("properties":{"NOTE":["a","b"],"CREATED":"2022"},)"
            R"("patches":[{"id":"1","device":{"GRAY":0},"lab":{"L":100,"a":0,"b":0}}],)"
            R"("colorSource":"deviceValues","viewingCondition":"","notes":["line 9: x"]})" },
        Dump { "measurement_wedge",
            { QLDocument::Measurement { "w",
                { "CGATS.17", {},
                    { { std::nullopt, { 0 }, { 95, 1, 2 } }, { std::nullopt, { 25 }, { 70, 1, 2 } },
                        { std::nullopt, { 50 }, { 45, 1, 2 } }, { std::nullopt, { 75 }, { 25, 1, 2 } },
                        { std::nullopt, { 100 }, { 5, 1, 2 } } },
                    QLColorSource::lab, "", {}, { "GRAY" } } } },
            R"({"kind":"measurement","name":"w","format":"CGATS.17","measured":true,"properties":{},"patches":[)"
            R"({"id":null,"device":{"GRAY":0},"lab":{"L":95,"a":1,"b":2}},)"
            R"({"id":null,"device":{"GRAY":25},"lab":{"L":70,"a":1,"b":2}},)"
            R"({"id":null,"device":{"GRAY":50},"lab":{"L":45,"a":1,"b":2}},)"
            R"({"id":null,"device":{"GRAY":75},"lab":{"L":25,"a":1,"b":2}},)"
            R"({"id":null,"device":{"GRAY":100},"lab":{"L":5,"a":1,"b":2}}],)"
            R"("colorSource":"lab","viewingCondition":"","notes":[],)"
            R"("wedge":{"steps":5,"toneZeroL":95,"darkestL":5,"maxDeviation":{"deltaL":-5,"at":50},"meanA":1,"meanB":2}})" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
