// The year file of the report: which file is used, which days are looked up in the day map,
// which records fill and advance the window, the day record decoding and the sidereal conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "common/angles.h"
#include "common/binary_fields.h"
#include "formats/day_map.h"
#include "common/files.h"
#include "formats/year_file.h"
#include "stages/report/ephemeris_window.h"
#include "tests/stages/report/report_fixtures.h"
#include "tests/support/work_dir.h"
#include "tests/support/year_file_fixture.h"

using namespace report;

namespace {

// A 1985 file whose record r holds r degrees for the Sun (r arc minutes for Mercury), so a slot
// shows which record it was read from; the day map marks days from..to.
void write_numbered_year(const std::string& name, int map_from, int map_to) {
    std::optional<RecordFile> file = open_record_file(name, 24, RecordAccess::create);
    ASSERT_TRUE(file);
    DayMap map;
    for (int day = map_from; day <= map_to; ++day) set_day_map_bit(map, day);
    uint8_t bytes[24] = {};
    for (int i = 1; i <= 24; ++i) bytes[i - 1] = map[i];
    write_record(*file, 1, bytes);
    for (int i = 1; i <= 24; ++i) bytes[i - 1] = map[24 + i];
    write_record(*file, 2, bytes);
    for (int record = 3; record <= 365 + 8; ++record) {
        uint8_t day[24] = {};
        put_uint24_be(day, static_cast<uint32_t>(record * 3600));
        put_uint16_be(day + 6, static_cast<uint16_t>(record));
        write_record(*file, record, day);
    }
    ASSERT_TRUE(close_record_file(*file));
}

StageStateBlock year_block(const std::string& name) {
    StageStateBlock b;
    b.current_year = 1985;
    b.ephemeris_file_name = name;
    EXPECT_TRUE(load_day_map(b));
    return b;
}

int record_in_slot(const DayWindow& w, int slot) {
    return static_cast<int>(w.slot[static_cast<std::size_t>(slot)][1]);
}

}  // namespace

TEST(YearFile, AllBeforePartAndAnEmptyFileCountsAsMissing) {
    struct Case {
        bool all, empty_all, part;
        const char* used;  // nullptr: the initialising line and a request
    };
    const Case cases[] = {
        {true, false, true, "1986ALL.EPH"},
        {false, true, true, "1986PART.EPH"},
        {false, false, true, "1986PART.EPH"},
        {false, true, false, nullptr},
        {false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        // Year files of 1986's length, 373 records of 24 bytes.
        if (c.all) write_file("1986ALL.EPH", year_file_of(365, full_day_map()));
        if (c.empty_all) write_file("1986ALL.EPH", "");
        if (c.part) write_file("1986PART.EPH", year_file_of(365, empty_day_map()));
        StageStateBlock b;
        b.current_year = 1986;
        ScriptedConsole console("");
        const bool found = locate_year_file(b, console.console);
        EXPECT_EQ(found, c.used != nullptr);
        EXPECT_EQ(b.ephemeris_file_name, c.used ? c.used : "1986PART.EPH");
        EXPECT_EQ(b.ephemeris_request, c.used ? no : yes);
        EXPECT_EQ(console.output(), c.used ? "" : "Initializing ephemeris file for year 1986 ...\n");
        if (c.empty_all) {
            EXPECT_FALSE(std::filesystem::exists("1986ALL.EPH"));
        }
    }
}

TEST(YearFile, DaysLookedUpAndRecordsRead) {
    struct Case {
        int current;
        bool fill;
        int map_from, map_to;
        bool ready;
        int first_record;  // record in slot 0 after a fill, in slot 5 after an advance
    };
    const Case cases[] = {
        {0, true, 1, 3, true, 3},        // priming day 0: records 3 to 8, days 1 to 3 looked up
        {0, true, 2, 3, false, 0},       // day 1 missing
        {1, true, 1, 4, true, 4},        // January 1 as first day: records 4 to 9
        {1, true, 1, 3, false, 0},       // day 4 missing
        {1, false, 4, 4, true, 9},       // January 1 as a later day: only record 9 (day 4)
        {1, false, 1, 3, false, 0},      // ... whose day 4 is looked up
        {365, false, 1, 365, true, 373}, // December 31 later: day 368 without the map
        {365, true, 363, 365, true, 368},// December 31 first: days 363 to 365 looked up, 366 to 368 not
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        write_numbered_year("1985ALL.EPH", c.map_from, c.map_to);
        StageStateBlock b = year_block("1985ALL.EPH");
        b.current_day = static_cast<int16_t>(c.current);
        DayWindow w;
        for (auto& slot : w.slot) slot[1] = -1.0f;
        const WindowOutcome outcome = c.fill ? fill_window(w, b) : advance_window(w, b, true);
        EXPECT_EQ(outcome == WindowOutcome::ready, c.ready) << c.current << " " << c.fill;
        if (!c.ready) {
            for (int k = 0; k <= 5; ++k) EXPECT_EQ(record_in_slot(w, k), -1) << "window untouched";
            continue;
        }
        if (c.fill) {
            for (int k = 0; k <= 5; ++k) EXPECT_EQ(record_in_slot(w, k), c.first_record + k) << c.current;
            EXPECT_EQ(w.slot[0][3], static_cast<float>(c.first_record / 60.0));
        } else {
            EXPECT_EQ(record_in_slot(w, 5), c.first_record) << c.current;
            EXPECT_EQ(record_in_slot(w, 4), -1);  // moved down from slot 5
        }
    }
}

TEST(YearFile, DecodesTheWorkedExamplesOfTheDayRecord) {
    uint8_t record[24] = {};
    record[0] = 0x00;
    record[1] = 0x51;
    record[2] = 0x51;
    record[6] = 0x51;
    record[7] = 0x51;
    const BodyLongitudes p = day_longitudes(decode_day_record(record));
    EXPECT_EQ(p[1], static_cast<float>(20817 / 3600.0));
    EXPECT_NEAR(p[1], 5.7825f, 1e-6);
    EXPECT_EQ(p[3], static_cast<float>(20817 / 60.0));
    EXPECT_NEAR(p[3], 346.95f, 1e-4);
}

TEST(YearFile, SiderealConversionAddsEachSlotsOwnOffsetAndWraps) {
    StageStateBlock b;
    b.current_year = 1985;
    b.leap_year = 0;
    b.current_day = 1;
    b.natal_zone_hours = 5;
    b.delta_t = 55;
    DayWindow w;
    for (auto& slot : w.slot) {
        slot[1] = 10.5f;
        slot[2] = 30.0f;
    }
    sidereal_conversion(w, b, 0);
    for (int k = 0; k <= 5; ++k) {
        const double offset = sidereal_offset_of_day(b.current_day - 2 + k, b);
        ASSERT_GT(offset, 330.0);
        ASSERT_LT(offset, 340.0);
        const auto slot = w.slot[static_cast<std::size_t>(k)];
        EXPECT_EQ(slot[1], reduce_360(static_cast<float>(10.5 + offset))) << k;
        EXPECT_EQ(slot[2], reduce_360(static_cast<float>(30.0 + offset))) << k;
        EXPECT_LT(slot[2], 10.0f);  // 30 plus an offset near 336 passes 360
    }
    // Neighbouring days have their own offsets.
    EXPECT_NE(sidereal_offset_of_day(-1, b), sidereal_offset_of_day(4, b));
    // After an advance only slot 5 is converted.
    DayWindow a;
    for (auto& slot : a.slot) slot[1] = 10.5f;
    sidereal_conversion(a, b, 5);
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(a.slot[static_cast<std::size_t>(k)][1], 10.5f);
    EXPECT_NE(a.slot[5][1], 10.5f);
}
