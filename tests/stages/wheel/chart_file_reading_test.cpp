#include <gtest/gtest.h>

#include <cmath>

#include "stages/calc/chart_file.h"
#include "formats/natal_data_file.h"
#include "tests/support/work_dir.h"
#include "stages/wheel/chart_data.h"

// The wheel reads back every field the chart writer of the computation stage puts in the file.
TEST(ChartFileReading, EveryFieldTheWriterWrites) {
    TempWorkDir dir;
    NatalData data;
    data.name = "Ann Lee";
    data.place = "Wellington, NZ";
    data.month = 11;
    data.day = 3;
    data.year = 1951;
    data.clock_time = 12.5f;
    data.am_pm = "AM";
    data.zone_abbreviation = "NZST";
    data.zone_hours = -12.0f;
    data.delta_t = 29;
    data.latitude = 318.72f;   // 41.28 south
    data.longitude = 174.78f;  // east
    NatalChartValues chart;
    chart.sun = 220.123456;
    chart.moon = 359.99996;  // 3600000 ten-thousandths
    for (int slot = 3; slot <= 16; ++slot) chart.positions[slot] = 20.5f * static_cast<float>(slot) + 0.01f;
    chart.positions[4] = 359.996f;  // 36000 hundredths, top bit set
    for (int point = 1; point <= 11; ++point) chart.daily_motions[point] = point % 3 == 0 ? -0.07f : 0.004f;
    chart.daily_motions[11] = -0.004f;  // rounds to 0: not retrograde
    for (int k = 1; k <= 12; ++k) chart.cusps[k] = 29.25f * static_cast<float>(k);
    chart.julian_day = 2433953.4;
    chart.local_sidereal_time = 3.25f;
    chart.st0 = 14.75f;
    chart.chart_carry_word = -2;
    chart.svp = 335.8823;
    chart.chart_flags = chart_flags_word(7, 1, 2, 1);
    ASSERT_TRUE(write_chart_file("ANN.CHT", chart_record_of(data, chart)));

    const Outcome<ChartRecord> read = read_chart_file("ANN.CHT");
    ASSERT_TRUE(read) << read.message;
    const wheel::WheelChart& c = *read;
    EXPECT_DOUBLE_EQ(c.sun_longitude, 2201235 / 10000.0);
    EXPECT_DOUBLE_EQ(c.moon_longitude, 360.0);
    EXPECT_EQ(c.longitudes[1], static_cast<float>(2201235 / 10000.0));
    for (int slot = 3; slot <= 16; ++slot) {
        if (slot == 4) continue;
        EXPECT_EQ(c.longitudes[slot], static_cast<float>(std::floor(static_cast<double>(chart.positions[slot]) * 100.0 + 0.5)) / 100.0f)
            << slot;
    }
    EXPECT_EQ(c.longitudes[4], 360.0f);
    for (int point = 1; point <= 10; ++point)
        EXPECT_EQ(c.daily_motion[point], point % 3 == 0 ? -7 : 0) << point;
    EXPECT_EQ(c.daily_motion[11], 0);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(c.cusps[k], static_cast<float>(std::floor(static_cast<double>(chart.cusps[k]) * 100.0 + 0.5)) / 100.0f) << k;
    EXPECT_EQ(c.cusps[13], c.cusps[1]);
    EXPECT_EQ(c.name, "Ann Lee                 ");
    EXPECT_EQ(c.place, "Wellington, NZ          ");
    EXPECT_DOUBLE_EQ(c.julian_day, 2433953.4);
    EXPECT_EQ(c.month, 11);
    EXPECT_EQ(c.day, 3);
    EXPECT_EQ(c.year, 1951);
    EXPECT_EQ(c.clock_time, 12.5f);
    EXPECT_EQ(c.am_pm, "AM");
    EXPECT_EQ(c.zone_abbreviation, "NZST");
    EXPECT_EQ(c.zone_hundredths, -1200);
    EXPECT_EQ(c.delta_t, 29);
    EXPECT_EQ(c.sidereal_time, 3.25f);
    EXPECT_EQ(c.second_sidereal, 14.75f);
    EXPECT_EQ(c.carry_word, -2);
    EXPECT_EQ(c.geo_longitude, 17478 / 100.0f);
    EXPECT_EQ(c.geo_latitude, 31872 / 100.0f);
    EXPECT_DOUBLE_EQ(c.svp, 335.8823);
    EXPECT_EQ(c.flags, chart.chart_flags);
    EXPECT_EQ(wheel::house_system_of(c.flags), 7);
    EXPECT_TRUE(wheel::is_sidereal(c.flags));

    const Table<wheel::ChartPoint, 16> points = wheel::chart_points(c);
    for (int point = 1; point <= 11; ++point) EXPECT_EQ(points[point].retrograde, point % 3 == 0 ? 'R' : ' ') << point;
    EXPECT_TRUE(points[13].shown);  // Equal houses show the Midheaven
}
