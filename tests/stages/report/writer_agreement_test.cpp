// The report reads three kinds of file that other parts of the suite write: the year files of the
// computation stage, the format files of job entry and the delineation files of the delineation
// compiler. These tests put the report's reading next to each writer.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "stages/calc/ephemeris_files.h"
#include "astronomy/positions.h"
#include "common/files.h"
#include "stages/front/format_file.h"
#include "stages/report/delineations.h"
#include "stages/report/ephemeris_window.h"
#include "stages/report/transit_search.h"
#include "tests/support/work_dir.h"
#include "formats/delineation_addressing.h"
#include "tools/delineations/delineation_sequence.h"

namespace {

// Longitudes of bodies 1 to 11 that tell every field apart, including the wrap of a full circle.
BodyPositions positions_for_case(int c) {
    BodyPositions p;
    // Case 0 sits at the seam: 359.99999 degrees is 1295999.96 arc seconds, which rounds to the
    // full 1296000 and must be stored as 0. Slot 3 does the same in arc minutes, where 359.995
    // degrees is 21599.7.
    p.apparent_sun = c == 0 ? 359.99999 : 5.7825 + 31.25 * c;
    p.moon = c == 0 ? 0.0001 : 123.456789 + 17.5 * c;
    // Slots start at 3 because the Sun and Moon travel in fields of their own. Neighbouring bodies
    // lie about 10 degrees apart, so two exchanged fields cannot pass the tolerances below.
    for (int slot = 3; slot <= 11; ++slot)
        p.positions[slot] = c == 0 && slot == 3 ? 359.995f
                                                : static_cast<float>(10.0 * slot + 0.7 * c + 0.01 * slot);
    return p;
}

}  // namespace

TEST(WriterAgreement, YearFileDayRecordsDecodeToTheStoredArcSecondsAndMinutes) {
    for (int c = 0; c < 5; ++c) {
        const BodyPositions written = positions_for_case(c);
        uint8_t record[ephemeris_record_length] = {};
        // The path is the writer's rounding and packing, then the reader's unpacking and
        // conversion to degrees, with the raw record bytes as the only link between them.
        encode_day_record(day_record_of(written), record);
        const report::BodyLongitudes read = day_longitudes(decode_day_record(record));
        // Exact equality holds only if the reader divides in double and narrows to float
        // afterwards, as is done here. The Sun and Moon are kept in arc seconds, the other bodies
        // in arc minutes.
        EXPECT_EQ(read[1], static_cast<float>(arc_seconds_of(written.apparent_sun) / 3600.0)) << c;
        EXPECT_EQ(read[2], static_cast<float>(arc_seconds_of(written.moon) / 3600.0)) << c;
        for (int body = 3; body <= 11; ++body)
            EXPECT_EQ(read[body], static_cast<float>(arc_minutes_of(written.positions[body]) / 60.0))
                << c << " body " << body;
        // Each field within its rounding step of what was written, and a full circle read as 0.
        EXPECT_NEAR(std::fmod(static_cast<double>(read[1]) + 360.0 - written.apparent_sun + 180.0, 360.0) - 180.0, 0.0,
                    0.5 / 3600 + 1e-5);
        // Adding 180 before the remainder and taking it off again gives the signed distance around
        // the circle. For 359.995 read back as 0 the sum is 180.005, so the difference is 0.005
        // and not nearly 360; half an arc minute is 0.0083.
        for (int body = 3; body <= 11; ++body)
            EXPECT_NEAR(std::fmod(static_cast<double>(read[body]) + 360.0 - static_cast<double>(written.positions[body]) + 180.0, 360.0) - 180.0,
                        0.0, 0.5 / 60 + 1e-4);
    }
    uint8_t wrapped[ephemeris_record_length] = {};
    encode_day_record(day_record_of(positions_for_case(0)), wrapped);
    const report::BodyLongitudes read = day_longitudes(decode_day_record(wrapped));
    // Exact zeros are required: a value rounded up to the full circle must not come back as 360.
    EXPECT_EQ(read[1], 0.0f);
    EXPECT_EQ(read[3], 0.0f);
}

TEST(WriterAgreement, TheWindowReadsTheDaysWhereTheWriterPutThem) {
    TempWorkDir dir;
    const int16_t year = 1985;
    const int n_days = 365;
    // Day n carries its own number in every field, so a record read for the wrong day shows.
    auto positions_of_day = [](int day) {
        // Whole degrees pass through both roundings unchanged, so the reads below can be compared
        // exactly. The offsets keep even day -2 above 0, the smallest value being -2 + 3 = 1.
        BodyPositions p;
        p.apparent_sun = day + 10.0;
        p.moon = day + 20.0;
        for (int slot = 3; slot <= 11; ++slot) p.positions[slot] = static_cast<float>(day + slot);
        return p;
    };
    {
        // The inner scope and the explicit close make sure the records are finished before the
        // report opens the same file by name.
        std::optional<RecordFile> file =
            open_record_file(complete_ephemeris_name(year), ephemeris_record_length, RecordAccess::create);
        ASSERT_TRUE(file);
        uint8_t map[ephemeris_record_length];
        // The first two records hold the day map and not positions. With each bit set,
        // load_day_map succeeds and none of the windows below is refused.
        std::fill(std::begin(map), std::end(map), uint8_t{255});
        write_record(*file, 1, map);
        write_record(*file, 2, map);
        // The range is what the windows need at both ends: day 0 looks back to -2 and day 365
        // looks ahead to 368.
        for (int day = -2; day <= n_days + 3; ++day) {
            uint8_t record[ephemeris_record_length] = {};
            encode_day_record(day_record_of(positions_of_day(day)), record);
            write_record(*file, ephemeris_record_of_day(day), record);
        }
        ASSERT_TRUE(close_record_file(*file));
    }
    StageStateBlock block;
    block.current_year = year;
    block.ephemeris_file_name = complete_ephemeris_name(year);
    // The map has to be loaded into the block before fill_window is called, and it then serves all
    // the days tried below.
    ASSERT_TRUE(report::load_day_map(block));
    for (int current : {0, 1, 200, 365}) {
        block.current_day = static_cast<int16_t>(current);
        // A new window for each day means that all six slots must come from the file and none can
        // be carried over from the day before.
        report::DayWindow window;
        ASSERT_EQ(report::fill_window(window, block), report::WindowOutcome::ready);
        for (int k = 0; k <= 5; ++k) {
            // Slot 2 is the current day, slot 0 lies two days before it and slot 5 three days
            // after. For day 200 the slots hold days 198 to 203.
            const int day = current - 2 + k;
            const report::BodyLongitudes& slot = window.slot[static_cast<std::size_t>(k)];
            EXPECT_EQ(slot[1], static_cast<float>(day + 10.0)) << current << " slot " << k;
            EXPECT_EQ(slot[2], static_cast<float>(day + 20.0)) << current << " slot " << k;
            for (int body = 3; body <= 11; ++body)
                EXPECT_EQ(slot[body], static_cast<float>(day + body)) << current << " slot " << k;
        }
    }
    // One record past the writer's last day reads as zero bytes.
    block.current_day = 366;
    report::DayWindow window;
    ASSERT_EQ(report::fill_window(window, block), report::WindowOutcome::ready);
    // Slot 4 is day 366 - 2 + 4 = 368, the last one written. Slot 5 would be day 369, and the
    // window still counts as ready with zeros in it.
    EXPECT_EQ(window.slot[4][1], static_cast<float>(n_days + 3 + 10.0));
    EXPECT_EQ(window.slot[5][1], 0.0f);
}

TEST(WriterAgreement, FormatFileSelectionsReadBackAsWritten) {
    TransitNatalTable natal{};
    TransitTransitTable transit{};
    // The pattern mixes set and clear flags: pair 1,3 gives 16 and is set, pair 1,4 gives 19 and
    // is not. Row 11 and column 13 are fully set, so a reader that stops one short at either edge
    // fails.
    auto natal_flag = [](int i, int j) { return (i * 7 + j * 3) % 4 == 0 || j == 13 || i == 11; };
    auto transit_flag = [](int i, int k) { return (i + 2 * k) % 3 == 0 || k == 1; };
    for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 13; ++j) natal[i][j] = natal_flag(i, j) ? yes : no;
    // Transit pairs form a triangle: the second body has a lower number than the first, so there
    // is no row 1 and no pair of a body with itself.
    for (int i = 2; i <= 11; ++i)
        for (int k = 1; k < i; ++k) transit[i][k] = transit_flag(i, k) ? yes : no;

    // The file is written with the same transit flags both times. In the second pass the block's
    // switch is off, and the reader must then return 0 for these pairs although the file has them.
    for (Flag with_transit_pairs : {yes, no}) {
        TempWorkDir dir;
        ASSERT_TRUE(write_format_file("PAIRS.FMT", natal, transit));
        StageStateBlock block;
        block.format_file_name = "PAIRS.FMT";
        block.transit_transit_delineation = with_transit_pairs;
        // The writer takes yes and no, while the reader returns -1 and 0, so the comparison below
        // translates between the two.
        PairSelections read;
        ASSERT_TRUE(report::read_pair_selections(block, read));
        for (int i = 1; i <= 11; ++i)
            for (int j = 1; j <= 13; ++j)
                EXPECT_EQ(read.transit_natal[i][j], natal_flag(i, j) ? -1 : 0) << i << "," << j;
        for (int i = 2; i <= 11; ++i)
            for (int k = 1; k < i; ++k)
                EXPECT_EQ(read.transit_transit[i][k],
                          is_yes(with_transit_pairs) && transit_flag(i, k) ? -1 : 0)
                    << i << "," << k;
    }
}

namespace {

// The record at which a text starts, and the number of records that one text fills.
struct Place {
    int first = 0;
    int lines = 0;
};

// Heading to place, for each compiled delineation file.
std::map<std::string, std::map<std::string, Place>> texts_by_file() {
    // Looking texts up by heading keeps this check independent of the address formulas. A heading
    // that came twice in one file would keep only its last place.
    std::map<std::string, std::map<std::string, Place>> files;
    for (const DelineationFileLayout& layout : delineation_file_layouts())
        for (const ExpectedText& text : layout.texts)
            files[layout.file_name][text.heading] = {text.first_record, text.lines};
    return files;
}

std::map<std::string, int> record_counts() {
    // The layout's own totals, kept for the final comparison with the highest record that the
    // report reaches.
    std::map<std::string, int> counts;
    for (const DelineationFileLayout& layout : delineation_file_layouts())
        counts[layout.file_name] = layout.record_count;
    return counts;
}

void expect_text_at(const std::map<std::string, std::map<std::string, Place>>& files,
                    const std::string& file, const std::string& heading, int first, int lines) {
    // A failed ASSERT leaves only this helper, so the calling loops go on to the next text. Both
    // lookups must succeed before their iterators are used.
    const auto f = files.find(file);
    ASSERT_NE(f, files.end()) << file;
    const auto t = f->second.find(heading);
    ASSERT_NE(t, f->second.end()) << file << ": " << heading;
    EXPECT_EQ(t->second.first, first) << file << ": " << heading;
    EXPECT_EQ(t->second.lines, lines) << file << ": " << heading;
}

}  // namespace

TEST(WriterAgreement, DelineationRecordsOfEveryPairAndHouseAreTheCompiledTexts) {
    const auto files = texts_by_file();
    const auto counts = record_counts();
    std::map<std::string, int> last_reached;
    // Keeps the highest record reached in each file. The 1 comes off because the first record
    // counts too: 20 records from record 11 end at 30.
    auto reach = [&](const report::DelineationBlock& d, int records) {
        int& last = last_reached[d.file_name];
        last = std::max(last, d.first_record + records - 1);
    };

    for (int i = 1; i <= 11; ++i) {
        for (int j = 1; j <= 13; ++j) {
            // Three sources must agree on each place: the report's address, the compiler's place
            // function and the heading in the layout.
            const report::DelineationBlock d = report::delineation_block({10, 0, 1, 0, i, j, 1});
            const TextPlace tool = transit_natal_place(i, j);
            EXPECT_EQ(d.file_name, delineation_file_name(i, DelineationKind::transit_natal));
            EXPECT_EQ(d.first_record, tool.first_record) << i << "," << j;
            EXPECT_EQ(d.lines, tool.lines) << i << "," << j;
            expect_text_at(files, d.file_name, transit_natal_heading(i, j, true), d.first_record,
                           d.lines);
            // Each pair has two texts of equal length, one directly after the other. The block
            // gives the start and length of the first, so the second is found by adding the length
            // once.
            expect_text_at(files, d.file_name, transit_natal_heading(i, j, false),
                           d.first_record + d.lines, d.lines);
            reach(d, 2 * d.lines);
        }
        for (int h = 1; h <= 12; ++h) {
            // Houses have one text each, so only a single length is counted as reached, against
            // two for the pairs.
            const report::DelineationBlock d = report::delineation_block({10, 0, 3, 1, i, h, 0});
            const TextPlace tool = house_place(i, h);
            EXPECT_EQ(d.file_name, delineation_file_name(i, DelineationKind::house));
            EXPECT_EQ(d.first_record, tool.first_record) << i << " house " << h;
            EXPECT_EQ(d.lines, tool.lines) << i << " house " << h;
            expect_text_at(files, d.file_name, house_heading(i, h), d.first_record, d.lines);
            reach(d, d.lines);
        }
    }
    for (int i = 2; i <= 11; ++i) {
        for (int k = 1; k < i; ++k) {
            // The phenomenon names the higher body i first and the lower k second, while the
            // compiler's functions take k first. The text lies in the file of the lower body.
            const report::DelineationBlock d = report::delineation_block({10, 0, 2, 0, i, k, 1});
            const TextPlace tool = transit_transit_place(k, i);
            EXPECT_EQ(d.file_name, delineation_file_name(k, DelineationKind::transit_transit));
            EXPECT_EQ(d.first_record, tool.first_record) << k << "-" << i;
            EXPECT_EQ(d.lines, tool.lines) << k << "-" << i;
            expect_text_at(files, d.file_name, transit_transit_heading(k, i, true),
                           d.first_record, d.lines);
            expect_text_at(files, d.file_name, transit_transit_heading(k, i, false),
                           d.first_record + d.lines, d.lines);
            reach(d, 2 * d.lines);
        }
    }
    // The report reaches exactly the records of the 32 compiled files, up to the last one.
    EXPECT_EQ(last_reached.size(), 32u);
    // Comparing whole maps fails for a file on one side only as well as for a record count that
    // the report falls short of or runs past.
    EXPECT_EQ(last_reached, counts);
}
