/*
 * Checks the text that writeQuadFile makes, by parsing it back into an equal QLQuadFile and by
 * comparing its opening lines literally.
 */
#include "quad/parseQuadFile.h"
#include "quad/writeQuadFile.h"

#include <gtest/gtest.h>

namespace {

QLQuadFile threeInks()
{
    QLQuadFile quad;
    quad.headerLine = "## QuadToneRIP K,C,M,Y,LC,LM,LK,LLK";
    quad.inkNames = { "K", "C", "LK" };
    // Curve 0 climbs to 255 * 257 = 65535, curve 1 stays at zero and curve 2 ends at 21845.
    // Integer division keeps every value whole, so that the read-back can be compared exactly.
    for (int k = 0; k < 3; ++k) {
        quad.curves.emplace_back();
        for (int i = 0; i < 256; ++i)
            quad.curves.back().push_back(k == 1 ? 0 : i * 257 / (k + 1));
    }
    return quad;
}

TEST(WriteQuadFile, ReadsBackAsTheSameCurves)
{
    const QLQuadFile quad = threeInks();
    const std::vector<std::string> comments { "inkpeek linearize: wedge.txt, 21 steps" };
    const std::string text = writeQuadFile(quad, comments);
    EXPECT_EQ(parseQuadFile(text), quad);
    EXPECT_TRUE(text.starts_with("## QuadToneRIP K,C,M,Y,LC,LM,LK,LLK\n# inkpeek linearize: wedge.txt, 21 steps\n# K curve\n0\n257\n"));
    EXPECT_EQ(writeQuadFile(quad, comments), text);
}

TEST(WriteQuadFile, WritesWholeValuesWithinFullScaleAndCommentsOnOneLine)
{
    QLQuadFile quad = threeInks();
    // Fractions are rounded, so 12.6 is expected as 13; values beyond full scale are held to 65535
    // and negative ones to 0.
    quad.curves[0][1] = 12.6;
    quad.curves[0][2] = 70000;
    quad.curves[0][3] = -4;
    const std::vector<std::string> comments { "a name\nwith a break" };
    const std::string text = writeQuadFile(quad, comments);
    EXPECT_TRUE(text.starts_with("## QuadToneRIP K,C,M,Y,LC,LM,LK,LLK\n# a name with a break\n# K curve\n0\n13\n65535\n0\n"));
}

} // namespace
