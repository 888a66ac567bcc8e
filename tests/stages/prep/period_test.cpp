/*
 * Checks the calendar and file lookups made while a job is prepared. Start and end dates become a
 * year, a leap flag and day numbers; the hours and delta T give the day shift; the natal file name
 * gives the chart name; and the year gives the ephemeris file and its day map. The year file tests
 * depend on what is on disk, so they work in a TempWorkDir.
 */
#include "stages/prep/period.h"

#include <gtest/gtest.h>

#include "stages/prep/chart_name.h"
#include "formats/year_file.h"
#include "tests/stages/prep/builders.h"
#include "tests/support/year_file_fixture.h"

struct PeriodCase {
    const char* start;
    const char* end;
    int current_year, leap_year, first_day;
    Flag year_end_crossed;
    int last_day;
};

TEST(SetUpPeriod, WorkedExamples) {
    // Within one year last_day is the ending day plus one: 3/1/1984 is day 31 + 29 + 1 = 61,
    // giving 62. When the ending date lies in a later year, last_day is the length of the starting
    // year instead, 365 for 1985 and 366 for 2000. The 1900 and 2000 rows pin the century rule:
    // March 1 is day 60 in one and 61 in the other.
    const PeriodCase cases[] = {
        {"12/15/1985", " 1/10/1986", 1985, 0, 349, yes, 365},
        {" 2/ 1/1984", " 3/ 1/1984", 1984, 1, 32, no, 62},
        {" 3/ 1/2000", " 3/ 1/2000", 2000, 1, 61, no, 62},
        {" 3/ 1/1900", " 3/ 1/1900", 1900, 0, 60, no, 61},
        {" 1/ 1/2000", "12/31/2001", 2000, 1, 1, yes, 366},
        {"12/31/1985", "12/31/1985", 1985, 0, 365, no, 366},
    };
    for (const PeriodCase& c : cases) {
        StageStateBlock block;
        block.starting_date = c.start;
        block.ending_date = c.end;
        ASSERT_TRUE(set_up_period(block)) << c.start;
        EXPECT_EQ(block.current_year, c.current_year) << c.start;
        EXPECT_EQ(block.leap_year, c.leap_year) << c.start;
        EXPECT_EQ(block.first_day, c.first_day) << c.start;
        EXPECT_EQ(block.year_end_crossed, c.year_end_crossed) << c.start;
        EXPECT_EQ(block.last_day, c.last_day) << c.start;
    }
}

TEST(SetUpPeriod, YearTextIsTheLastFourCharacters) {
    EXPECT_EQ(year_text("12/15/1985"), "1985");
    EXPECT_EQ(year_text(" 2/ 1/1984"), "1984");
    EXPECT_TRUE(is_period("12/15/1985", " 1/10/1986"));
}

TEST(SetUpPeriod, DatesThatDoNotSplitAreRefused) {
    // In turn: month 13, day 0, day 32, wrong separators, a two-digit year, a year alone and a
    // trailing character.
    for (const char* bad : {"", "13/01/1985", " 0/ 5/1985", "12/32/1985", "12-15-1985", "12/15/85",
                            "1985", " 1/ 1/1985x"})
        EXPECT_FALSE(is_period(bad, " 1/10/1986")) << bad;
    EXPECT_FALSE(is_period("12/15/1985", "13/1/1986"));
    StageStateBlock block;
    block.starting_date = "13/15/1985";
    block.ending_date = " 1/10/1986";
    EXPECT_FALSE(set_up_period(block));
}

TEST(DayShift, HoursLessDeltaTBelowZero) {
    struct Case {
        float hours;
        int16_t delta_t;
        Flag shift;
    };
    // The hours are compared in seconds. 0 hours less 55 is below zero and shifts the day; 1 hour
    // is 3600 seconds, and 3600 - 55 is not. Exactly zero does not shift, nor does a negative
    // delta T at 0 hours, since 0 + 30 is positive.
    const Case cases[] = {{0.0f, 55, yes}, {-5.0f, 55, yes}, {1.0f, 55, no},
                          {0.0f, 0, no},   {0.0f, -30, no},  {5.5f, 0, no}};
    for (const Case& c : cases)
        EXPECT_EQ(day_shift_of(c.hours, c.delta_t), c.shift) << c.hours << " " << c.delta_t;
}

TEST(ChartFileName, ExtensionBecomesCht) {
    EXPECT_EQ(chart_file_name_of("SMITH.NAT"), "SMITH.CHT");
    EXPECT_EQ(chart_file_name_of("SMITH.CHT"), "SMITH.CHT");
    EXPECT_EQ(chart_file_name_of("D$A$T$A$.NAT"), "D$A$T$A$.CHT");
}

TEST(YearFile, CompleteFileBeforePartialOne) {
    TempWorkDir dir;
    // With neither file on disk the partial name still comes back, marked as not present, so a
    // caller knows what to create.
    EXPECT_EQ(find_year_file("1985").name, "1985PART.EPH");
    EXPECT_FALSE(find_year_file("1985").present);
    // Year files of 1985's length: 373 records of 24 bytes.
    write_file("1985PART.EPH", year_file_of(365, empty_day_map()));
    EXPECT_EQ(find_year_file("1985").name, "1985PART.EPH");
    EXPECT_TRUE(find_year_file("1985").present);
    write_file("1985ALL.EPH", year_file_of(365, full_day_map()));
    EXPECT_EQ(find_year_file("1985").name, "1985ALL.EPH");
    EXPECT_TRUE(find_year_file("1985").present);
}

TEST(YearFile, DayMapIsTheFirstTwoRecords) {
    TempWorkDir dir;
    std::string bytes;
    for (int i = 0; i < 72; ++i) bytes += static_cast<char>(i * 3 + 1);
    write_file("1985ALL.EPH", bytes);
    DayMap map;
    ASSERT_TRUE(load_day_map("1985ALL.EPH", map));
    for (int i = 1; i <= 48; ++i) EXPECT_EQ(map[i], static_cast<uint8_t>((i - 1) * 3 + 1));
    write_file("1986PART.EPH", std::string(30, '\x80'));  // shorter than two records
    // The same map is loaded again on purpose. Its byte 31 held 30 * 3 + 1 = 91 from the first
    // file, so the zeros below show that a short file clears the rest and leaves no old days
    // marked.
    ASSERT_TRUE(load_day_map("1986PART.EPH", map));
    EXPECT_EQ(map[30], 0x80);
    EXPECT_EQ(map[31], 0);
    EXPECT_EQ(map[48], 0);
}
