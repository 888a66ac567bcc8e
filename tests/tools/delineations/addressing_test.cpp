/*
 * Checks where the delineation texts stand in the compiled files: how many records a file has, how
 * its texts divide them, and at which record a given heading starts. The first tests walk all the
 * layouts for totals and gapless order, the next ones pick single layouts by body number and kind,
 * and the last asks the pair addressing directly. The expected numbers are written out as
 * constants rather than derived from the layouts, so a changed line count or body order shows up
 * here. Records count from 1, and the tests share no state.
 */
#include <gtest/gtest.h>

#include <map>

#include "tools/delineations/delineation_sequence.h"

namespace {

TEST(DelineationLayout, ThirtyTwoFilesHoldTheRecordsTheAddressingReaches) {
    // Eleven bodies have a TRNA and a HOUSE file but only ten a TRTR file: a pair is filed under
    // its lower-numbered body, so the node, body 11, has no partner left. A count is the sum of
    // the text lengths: 26 texts of 4 lines make the 104 records of SUTRNA.DYS.
    const std::map<std::string, int> records = {
        {"SUTRNA.DYS", 104}, {"MOTRNA.DYS", 52}, {"METRNA.DYS", 52}, {"VETRNA.DYS", 52},
        {"MATRNA.DYS", 104}, {"JUTRNA.DYS", 104}, {"SATRNA.DYS", 104}, {"URTRNA.DYS", 78},
        {"NETRNA.DYS", 78}, {"PLTRNA.DYS", 78}, {"NOTRNA.DYS", 52},
        {"SUHOUSE.DYS", 96}, {"MOHOUSE.DYS", 48}, {"MEHOUSE.DYS", 48}, {"VEHOUSE.DYS", 48},
        {"MAHOUSE.DYS", 96}, {"JUHOUSE.DYS", 96}, {"SAHOUSE.DYS", 96}, {"URHOUSE.DYS", 72},
        {"NEHOUSE.DYS", 72}, {"PLHOUSE.DYS", 72}, {"NOHOUSE.DYS", 48},
        {"SUTRTR.DYS", 80}, {"MOTRTR.DYS", 54}, {"METRTR.DYS", 54}, {"VETRTR.DYS", 46},
        {"MATRTR.DYS", 48}, {"JUTRTR.DYS", 40}, {"SATRTR.DYS", 32}, {"URTRTR.DYS", 18},
        {"NETRTR.DYS", 12}, {"PLTRTR.DYS", 6}};
    const std::vector<DelineationFileLayout> layouts = delineation_file_layouts();
    ASSERT_EQ(layouts.size(), 32u);
    long total = 0;
    for (const DelineationFileLayout& layout : layouts) {
        // An unlisted name must stop the test here, because records.at below would throw on it.
        ASSERT_EQ(records.count(layout.file_name), 1u) << layout.file_name;
        EXPECT_EQ(layout.record_count, records.at(layout.file_name)) << layout.file_name;
        EXPECT_EQ(layout.source_name, layout.file_name.substr(0, layout.file_name.size() - 4) + ".txt");
        total += layout.record_count;
    }
    // 858 records in the TRNA files, 792 in HOUSE and 390 in TRTR.
    EXPECT_EQ(total, 2040);
}

// The texts of a file follow one another without gap or overlap from record 1 to its last record,
// so every record the report can read belongs to exactly one text.
TEST(DelineationLayout, TextsFillTheRecordsInOrder) {
    for (const DelineationFileLayout& layout : delineation_file_layouts()) {
        int next = 1;
        for (const ExpectedText& text : layout.texts) {
            EXPECT_EQ(text.first_record, next) << layout.file_name << " " << text.heading;
            EXPECT_GE(text.lines, 2);
            next = text.first_record + text.lines;
        }
        // next stands one past the last text: the 26 two-line texts of NOTRNA.DYS leave it at 53,
        // for 52 records.
        EXPECT_EQ(next - 1, layout.record_count) << layout.file_name;
    }
}

TEST(DelineationLayout, TextCountsAndLinesFollowTheBodies) {
    struct Case {
        int body;
        DelineationKind kind;
        std::size_t texts;
        int first_lines;
        int last_lines;
    };
    // Aspect texts come in twos, harmonious and discordant: 13 natal points give 26 texts, and the
    // Moon's nine later partners give 18. A house has one text, hence 12. Only the end texts are
    // measured, so the Moon's 2 and 2 leave out the four-line texts between them.
    const Case cases[] = {
        {1, DelineationKind::transit_natal, 26, 4, 4},
        {2, DelineationKind::transit_natal, 26, 2, 2},
        {8, DelineationKind::transit_natal, 26, 3, 3},
        {1, DelineationKind::house, 12, 8, 8},
        {11, DelineationKind::house, 12, 4, 4},
        {10, DelineationKind::house, 12, 6, 6},
        {1, DelineationKind::transit_transit, 20, 4, 4},
        {2, DelineationKind::transit_transit, 18, 2, 2},    // Mercury first, the node last
        {3, DelineationKind::transit_transit, 16, 4, 2},    // Venus first
        {4, DelineationKind::transit_transit, 14, 4, 2},    // Mars first
        {8, DelineationKind::transit_transit, 6, 3, 3},
        {10, DelineationKind::transit_transit, 2, 3, 3},
    };
    for (const Case& c : cases) {
        const DelineationFileLayout layout = delineation_file_layout(c.body, c.kind);
        // A wrong count ends the test before front and back, which need at least one text.
        ASSERT_EQ(layout.texts.size(), c.texts) << layout.file_name;
        EXPECT_EQ(layout.texts.front().lines, c.first_lines) << layout.file_name;
        EXPECT_EQ(layout.texts.back().lines, c.last_lines) << layout.file_name;
    }
}

struct PlaceCase {
    int body;
    DelineationKind kind;
    const char* heading;
    int first_record;
    int lines;
};

// Worked examples of the report: the text its heading names starts at first_record.
TEST(DelineationLayout, HeadingsStandAtTheirRecords) {
    const PlaceCase cases[] = {
        {5, DelineationKind::transit_natal, "Transiting Mars to natal Moon, discordant", 13, 4},
        {1, DelineationKind::transit_natal, "Transiting Sun to natal Sun, harmonious", 1, 4},
        {1, DelineationKind::transit_natal, "Transiting Sun to natal Sun, discordant", 5, 4},
        {11, DelineationKind::transit_natal, "Transiting N. Node to natal Midheaven, discordant", 51, 2},
        {2, DelineationKind::transit_transit, "Transiting Moon with transiting Saturn, harmonious", 25, 4},
        {2, DelineationKind::transit_transit, "Transiting Moon with transiting N. Node, discordant", 53, 2},
        {3, DelineationKind::transit_transit, "Transiting Mercury with transiting Venus, harmonious", 1, 4},
        {4, DelineationKind::transit_transit, "Transiting Venus with transiting Pluto, discordant", 40, 3},
        {8, DelineationKind::transit_transit, "Transiting Uranus with transiting Pluto, discordant", 10, 3},
        {10, DelineationKind::transit_transit, "Transiting Pluto with transiting N. Node, discordant", 4, 3},
        {10, DelineationKind::house, "Transiting Pluto in the Seventh House", 37, 6},
        {1, DelineationKind::house, "Transiting Sun in the Twelfth House", 89, 8},
    };
    for (const PlaceCase& c : cases) {
        const DelineationFileLayout layout = delineation_file_layout(c.body, c.kind);
        // Without this flag a heading missing from the layout would skip both comparisons and pass
        // unnoticed.
        bool found = false;
        for (const ExpectedText& text : layout.texts) {
            if (text.heading != c.heading) continue;
            found = true;
            EXPECT_EQ(text.first_record, c.first_record) << c.heading;
            EXPECT_EQ(text.lines, c.lines) << c.heading;
        }
        EXPECT_TRUE(found) << c.heading;
    }
}

// A pair starts after all the records of the earlier partners, whose lengths differ. For Moon and
// Mars, Mercury and Venus come first with two texts of 2 lines each, 8 records, so Mars starts at
// 9.
TEST(DelineationAddressing, PairPlacesOfTheInnerBodiesArePacked) {
    EXPECT_EQ(transit_transit_place(2, 3).first_record, 1);
    EXPECT_EQ(transit_transit_place(2, 5).first_record, 9);
    EXPECT_EQ(transit_transit_place(3, 4).lines, 4);
    EXPECT_EQ(transit_transit_place(4, 11).first_record, 43);
    EXPECT_EQ(transit_transit_place(8, 10).first_record, 7);
    EXPECT_EQ(transit_transit_place(5, 11).first_record, 41);
    EXPECT_EQ(delineation_file_name(11, DelineationKind::house), "NOHOUSE.DYS");
}

}  // namespace
