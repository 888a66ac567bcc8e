#include <gtest/gtest.h>

#include <filesystem>

#include "stages/calc/ephemeris_files.h"
#include "formats/day_map.h"
#include "tests/astronomy/support.h"

namespace {

StageStateBlock year_block(int16_t year) {
    StageStateBlock block;
    block.current_year = year;
    block.leap_year = leap_year_of(year);
    block.ephemeris_file_name = partial_ephemeris_name(year);
    block.natal_zone_hours = 5;
    block.delta_t = 29;
    return block;
}

int progress_lines(const ScriptedConsole& console) {
    const std::string out = console.output();
    return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
}

std::size_t files_here() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++count;
    return count;
}

std::string record_of(const std::string& file, int day) {
    return read_file(file).substr(static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) * 24, 24);
}

}  // namespace

TEST(EphemerisEncoding, RoundsHalfUpAndAFullCircleBecomesZero) {
    struct Case {
        double longitude;
        uint32_t seconds;
        uint16_t minutes;
    };
    const Case cases[] = {{0.0, 0, 0},          {359.99999, 0, 0},   {359.995, 1295982, 0},
                          {359.99, 1295964, 21599}, {123.4567, 444444, 7407}, {0.000138, 0, 0},
                          {0.000139, 1, 0},     {0.00833, 30, 0},    {0.00834, 30, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(arc_seconds_of(c.longitude), c.seconds) << c.longitude;
        EXPECT_EQ(arc_minutes_of(static_cast<float>(c.longitude)), c.minutes) << c.longitude;
    }
}

TEST(EphemerisEncoding, DayRecordIsBigEndianWithSlotSAtOffsetTwiceS) {
    BodyPositions p;
    p.apparent_sun = 280.5;   // 1009800 arc seconds
    p.moon = 0.01;            // 36
    for (int slot = 3; slot <= 11; ++slot) p.positions[slot] = static_cast<float>(slot);  // slot x 60'
    uint8_t record[24];
    encode_day_record(day_record_of(p), record);
    EXPECT_EQ(get_uint24_be(record), 1009800u);
    EXPECT_EQ(record[0], 1009800 / 65536);
    EXPECT_EQ(get_uint24_be(record + 3), 36u);
    for (int slot = 3; slot <= 11; ++slot) EXPECT_EQ(get_uint16_be(record + 2 * slot), slot * 60) << slot;
}

TEST(EphemerisYear, InitialisationWritesTheSixOuterDaysAndAnEmptyMap) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = year_block(1985);
    block.ephemeris_day_map[3] = 0x55;  // left from another year
    ScriptedConsole console("");
    EphemerisWork work;
    ASSERT_TRUE(initialise_ephemeris_year(block, console.console, work)) << work.failure;

    EXPECT_EQ(std::filesystem::file_size("1985PART.EPH"), (365u + 8u) * 24u);
    EXPECT_EQ(files_here(), 6u);  // the five tables and the year file, no temporary left
    EXPECT_EQ(block.ephemeris_day_map, DayMap{});
    EXPECT_EQ(read_file("1985PART.EPH").substr(0, 48), std::string(48, '\0'));
    for (int day : {-2, -1, 0, 366, 367, 368}) EXPECT_NE(record_of("1985PART.EPH", day), std::string(24, '\0')) << day;
    EXPECT_EQ(record_of("1985PART.EPH", 1), std::string(24, '\0'));
    EXPECT_EQ(console.output(),
              "     1/-2/1985\n     1/-1/1985\n     1/ 0/1985\n    12/32/1985\n    12/33/1985\n    12/34/1985\n");
    EXPECT_EQ(block.natal_zone_hours, 5.0f);
    EXPECT_EQ(block.delta_t, 29);
}

TEST(EphemerisYear, DaysBeyondTheYearHoldTheSameInstantsAsTheNeighbourYears) {
    TempWorkDir dir;
    copy_planet_tables();
    ScriptedConsole console("");
    EphemerisWork work;
    StageStateBlock y1984 = year_block(1984);
    StageStateBlock y1985 = year_block(1985);
    ASSERT_TRUE(initialise_ephemeris_year(y1984, console.console, work));
    ASSERT_TRUE(initialise_ephemeris_year(y1985, console.console, work));
    y1984.current_day = 366;
    y1985.current_day = 1;
    ASSERT_TRUE(fill_ephemeris_window(y1984, console.console, work));
    ASSERT_TRUE(fill_ephemeris_window(y1985, console.console, work));
    EXPECT_EQ(record_of("1985PART.EPH", 0), record_of("1984PART.EPH", 366));   // 1984 December 31
    EXPECT_EQ(record_of("1985PART.EPH", -2), record_of("1984PART.EPH", 364));
    EXPECT_EQ(record_of("1984PART.EPH", 367), record_of("1985PART.EPH", 1));   // 1985 January 1
    EXPECT_EQ(record_of("1984PART.EPH", 369), record_of("1985PART.EPH", 3));
}

TEST(EphemerisYear, FillWindowLimitsAndDayMapBits) {
    struct Case {
        int16_t year;
        int16_t current_day;
        int first_computed, last_computed;
    };
    const Case cases[] = {{1985, 1, 1, 12},   {1985, 2, 1, 13},   {1985, 100, 98, 111},
                          {1985, 360, 358, 365}, {1984, 366, 364, 366}};
    for (const Case& c : cases) {
        TempWorkDir dir;
        copy_planet_tables();
        StageStateBlock block = year_block(c.year);
        ScriptedConsole init("");
        EphemerisWork work;
        ASSERT_TRUE(initialise_ephemeris_year(block, init.console, work));
        block.current_day = c.current_day;
        ScriptedConsole console("");
        ASSERT_TRUE(fill_ephemeris_window(block, console.console, work)) << work.failure;
        EXPECT_EQ(progress_lines(console), c.last_computed - c.first_computed + 1) << c.current_day;
        const int n_days = 365 + block.leap_year;
        for (int day = 1; day <= n_days; ++day) {
            EXPECT_EQ(day_present(block, day), day >= c.first_computed && day <= c.last_computed) << day;
        }
        const std::string file = read_file(block.ephemeris_file_name);
        for (int i = 1; i <= 48; ++i) EXPECT_EQ(static_cast<uint8_t>(file[static_cast<std::size_t>(i - 1)]), block.ephemeris_day_map[i]);
        if (c.last_computed == n_days) {
            // Day N fills the lower bits of its byte; nothing beyond byte 46.
            EXPECT_EQ(block.ephemeris_day_map[46] & 0x0F, 0x0F);
            EXPECT_EQ(block.ephemeris_day_map[47], 0);
        }
        EXPECT_EQ(block.first_day, c.current_day);
    }
}

TEST(EphemerisYear, AWindowAlreadyPresentWritesOnlyTheMapAndStillMovesTheFirstDay) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = year_block(1990);
    ScriptedConsole console("");
    EphemerisWork work;
    ASSERT_TRUE(initialise_ephemeris_year(block, console.console, work));
    block.current_day = 50;
    ASSERT_TRUE(fill_ephemeris_window(block, console.console, work));
    const std::string before = read_file("1990PART.EPH");
    ScriptedConsole again("");
    block.first_day = 7;
    ASSERT_TRUE(fill_ephemeris_window(block, again.console, work));
    EXPECT_EQ(again.output(), "");
    EXPECT_EQ(read_file("1990PART.EPH"), before);
    EXPECT_EQ(block.first_day, 50);
    block.first_day = 51;  // the report stage's first day is c + 1: left alone
    ASSERT_TRUE(fill_ephemeris_window(block, again.console, work));
    EXPECT_EQ(block.first_day, 51);
}

TEST(EphemerisYear, FillsUntilCompleteEndAsTheCompleteFile) {
    for (int16_t year : {int16_t{1985}, int16_t{1984}}) {
        TempWorkDir dir;
        copy_planet_tables();
        StageStateBlock block = year_block(year);
        ScriptedConsole console("");
        EphemerisWork work;
        ASSERT_TRUE(initialise_ephemeris_year(block, console.console, work));
        const int n_days = 365 + block.leap_year;
        for (int16_t day = 1; day <= n_days; day = static_cast<int16_t>(day + 14)) {
            EXPECT_EQ(block.ephemeris_file_name, partial_ephemeris_name(year));
            block.current_day = static_cast<int16_t>(day + 2);
            ASSERT_TRUE(fill_ephemeris_window(block, console.console, work)) << work.failure;
        }
        EXPECT_EQ(block.ephemeris_file_name, complete_ephemeris_name(year));
        EXPECT_FALSE(std::filesystem::exists(partial_ephemeris_name(year)));
        const std::string file = read_file(complete_ephemeris_name(year));
        EXPECT_EQ(file.size(), static_cast<std::size_t>(n_days + 8) * 24);
        EXPECT_EQ(static_cast<uint8_t>(file[45]), 255);
        EXPECT_EQ(file[46], 0);
        EXPECT_EQ(file[47], 0);
        for (int day = -2; day <= n_days + 3; ++day) {
            EXPECT_NE(record_of(complete_ephemeris_name(year), day), std::string(24, '\0')) << day;
        }
        // Consecutive days: the Sun moves about a degree a day.
        for (int day = -1; day <= n_days + 3; ++day) {
            const uint32_t a = get_uint24_be(reinterpret_cast<const uint8_t*>(record_of(complete_ephemeris_name(year), day - 1).data()));
            const uint32_t b = get_uint24_be(reinterpret_cast<const uint8_t*>(record_of(complete_ephemeris_name(year), day).data()));
            const int64_t step = (static_cast<int64_t>(b) - a + 1296000) % 1296000;
            EXPECT_GT(step, 3400) << day;
            EXPECT_LT(step, 3700) << day;
        }
    }
}

TEST(EphemerisYear, MissingOrShortYearFileIsRefusedByName) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = year_block(1985);
    block.current_day = 10;
    ScriptedConsole console("");
    EphemerisWork work;
    EXPECT_FALSE(fill_ephemeris_window(block, console.console, work));
    EXPECT_NE(work.failure.find("1985PART.EPH is missing"), std::string::npos);
    write_file("1985PART.EPH", std::string(24 * 100, '\0'));
    EXPECT_FALSE(fill_ephemeris_window(block, console.console, work));
    EXPECT_NE(work.failure.find("1985PART.EPH is too short"), std::string::npos);
}

TEST(EphemerisYear, AMissingPlanetTableLeavesNoPartialFile) {
    TempWorkDir dir;
    copy_planet_tables();
    std::remove("NEPTUNE.EPH");
    StageStateBlock block = year_block(1985);
    ScriptedConsole console("");
    EphemerisWork work;
    EXPECT_FALSE(initialise_ephemeris_year(block, console.console, work));
    EXPECT_NE(work.failure.find("NEPTUNE.EPH is missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("1985PART.EPH"));
    EXPECT_EQ(files_here(), 4u);
}
