// The sky events of a format file: three optional lines after the pair selections, absent from
// every file written before them and from every file of a job that asks for none.
#include "formats/sky_event_options.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/support/work_dir.h"

namespace {

TransitNatalTable some_natal_pairs() {
    TransitNatalTable natal{};
    natal[1][1] = -1;
    natal[5][7] = -1;
    return natal;
}

}  // namespace

TEST(SkyEventOptions, AJobWithoutSkyEventsWritesThePairSelectionsAloneByteForByte) {
    TempWorkDir dir;
    ASSERT_TRUE(write_format_file("PLAIN.FMT", some_natal_pairs(), TransitTransitTable{}));
    ASSERT_TRUE(write_format_file("NOSKY.FMT", some_natal_pairs(), TransitTransitTable{}, SkyEventChoice{}));
    EXPECT_EQ(read_file("NOSKY.FMT"), read_file("PLAIN.FMT"));
    EXPECT_EQ(read_text_lines("NOSKY.FMT")->size(), 25u);
    const Outcome<SkyEventChoice> choice = read_sky_event_choice("PLAIN.FMT");
    ASSERT_TRUE(choice) << choice.message;
    EXPECT_EQ(*choice, SkyEventChoice{});
}

TEST(SkyEventOptions, TheChoiceStandsInThreeLinesThatTheReaderReturns) {
    TempWorkDir dir;
    for (const SkyEventChoice& asked : {SkyEventChoice{true, false}, SkyEventChoice{true, true}}) {
        ASSERT_TRUE(write_format_file("SKY.FMT", some_natal_pairs(), TransitTransitTable{}, asked));
        const std::vector<std::string> lines = *read_text_lines("SKY.FMT");
        ASSERT_EQ(lines.size(), 28u);
        EXPECT_EQ(lines[26], "    SK VO ");
        EXPECT_EQ(lines[27], asked.void_with_outer_planets ? "SK: -1,-1" : "SK: -1, 0");
        EXPECT_EQ(read_sky_event_choice("SKY.FMT").value, asked);
        // The pair selections read as they would without the lines.
        EXPECT_EQ(read_format_file("SKY.FMT", true)->transit_natal, some_natal_pairs());
    }
}

TEST(SkyEventOptions, LinesThatAreNotTheHeadingAskForNothing) {
    std::vector<std::string> lines(25, "");
    lines.push_back("Something else");
    lines.push_back("    SK VO ");
    lines.push_back("SK: -1,-1");
    EXPECT_EQ(sky_event_choice(lines), SkyEventChoice{});
    // The heading with a flag of 0 asks for none, and its outer-planet flag counts for nothing.
    std::vector<std::string> off(25, "");
    for (const std::string& line : sky_event_lines({true, true})) off.push_back(line);
    off[27] = "SK:  0,-1";
    EXPECT_EQ(sky_event_choice(off), SkyEventChoice{});
    // A copy of a longer file keeps its 25 lines and gets the choice in place of its others.
    std::vector<std::string> longer(30, "x");
    EXPECT_EQ(with_sky_event_lines(longer, {}).size(), 25u);
    EXPECT_EQ(sky_event_choice(with_sky_event_lines(longer, {true, false})), (SkyEventChoice{true, false}));
}
