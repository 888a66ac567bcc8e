// Chart files made by the computation stage's writer, read back by the job interpreter.
#include <gtest/gtest.h>

#include <utility>

#include "stages/calc/chart_file.h"
#include "formats/natal_data_file.h"
#include "stages/prep/chart_data.h"
#include "tests/stages/prep/builders.h"

namespace {

// The computation stage's own writer, fed with a chart stated as the interpreter's tests state one.
bool write_chart_with_calc_writer(const std::string& name, const ChartSpec& c) {
    NatalData data;
    data.name = c.name;
    data.place = c.place;
    data.month = c.month;
    data.day = c.day;
    data.year = c.year;
    data.clock_time = c.time;
    data.am_pm = c.am_pm;
    data.zone_abbreviation = c.zone;
    data.zone_hours = c.zone_hours;
    data.latitude = c.latitude;
    data.longitude = c.longitude;
    NatalChartValues chart;
    chart.sun = c.sun;
    chart.moon = c.moon;
    // ChartSpec's list begins at slot 3, hence the shift. Sun and moon are passed on their own
    // above.
    for (int slot = 3; slot <= 16; ++slot) chart.positions[slot] = c.positions[slot - 3];
    for (int k = 1; k <= 12; ++k) chart.cusps[k] = c.cusps[k - 1];
    chart.julian_day = c.julian_day;
    chart.local_sidereal_time = c.lst;
    chart.st0 = c.st0;
    chart.chart_carry_word = c.carry;
    // ChartSpec has no such value, so any figure will do; its bytes lie outside read_ranges.
    chart.svp = 335.9;
    chart.chart_flags = c.flags;
    return static_cast<bool>(write_chart_file(name, chart_record_of(data, chart)));
}

// Two charts: one close to the defaults with a negative carry word, and one whose values sit at
// the limits of rounding, sign and field width.
std::vector<ChartSpec> charts() {
    ChartSpec tropical;
    tropical.carry = -2;
    ChartSpec sidereal;
    sidereal.name = "  Mary Ann Jones";
    sidereal.place = "Wellington, NZ";
    sidereal.sun = 359.99996;  // 3600000 ten-thousandths
    // Rounds down to 0 ten-thousandths, as the sun above rounds up to a full circle.
    sidereal.moon = 0.00004;
    sidereal.positions[1] = 359.996f;  // 36000 hundredths, top bit set
    // Becomes 32768, just beyond a signed word.
    sidereal.positions[2] = 327.68f;
    sidereal.cusps[11] = 0.004f;
    sidereal.time = 12.5f;
    sidereal.am_pm = "AM";
    sidereal.zone = "NZST";
    // East of Greenwich and therefore negative; the field holds -1200.
    sidereal.zone_hours = -12.0f;
    sidereal.lst = 23.999f;
    sidereal.st0 = 0.0f;
    sidereal.longitude = 174.78f;
    // A southern latitude is counted as 360 minus its degrees: 41.28 south is 318.72.
    sidereal.latitude = 318.72f;
    // The sum is 5143. It includes 16, so loading this chart must turn the precession correction
    // off.
    sidereal.flags = static_cast<int16_t>(7 + 16 + (2 << 9) + (1 << 12));
    return {tropical, sidereal};
}

// Byte ranges of the two records that the interpreter decodes, [first, end).
constexpr int record_2 = chart_record_length;
// The gaps between the ranges are left out on purpose: there the writer may store values, such as
// svp, that the builder leaves at zero.
const std::pair<int, int> read_ranges[] = {
    {chart_record_1::sun_x10000, chart_record_1::zero_words},
    {record_2 + chart_record_2::cusps_x100, record_2 + chart_record_2::zero_48},
    {record_2 + chart_record_2::month, record_2 + chart_record_2::delta_t_seconds},
    {record_2 + chart_record_2::am_pm, record_2 + chart_record_2::svp_x10000},
    {record_2 + chart_record_2::chart_flags, 2 * chart_record_length},
};

}  // namespace

TEST(ChartFileWriter, InterpreterReadsEveryFieldTheWriterPutsThere) {
    TempWorkDir dir;
    for (const ChartSpec& c : charts()) {
        ASSERT_TRUE(write_chart_with_calc_writer("CALC.CHT", c)) << c.name;
        const std::string written = read_file("CALC.CHT");
        // Neither chart is a precise one, so the file ends after two records. The size must be
        // right before the loops below index into it.
        ASSERT_EQ(written.size(), static_cast<std::size_t>(2 * chart_record_length));
        // The writer and the layout the interpreter's tests are built on agree byte for byte
        // wherever the interpreter reads.
        const std::string stated = chart_bytes(c);
        // Comparing the bytes first tells a difference in layout, reported with its offset, from
        // an error in decoding, which the checks after the load would show.
        for (const auto& [first, end] : read_ranges)
            for (int at = first; at < end; ++at)
                EXPECT_EQ(written[static_cast<std::size_t>(at)], stated[static_cast<std::size_t>(at)])
                    << c.name << " byte " << at;

        StageStateBlock block;
        block.precession_correction = yes;
        ASSERT_TRUE(load_chart_data("CALC.CHT", block));
        // The value that survives storage: 359.99996 comes back as 360 and not as 0.
        const double sun = std::floor(c.sun * 10000.0 + 0.5) / 10000.0;
        EXPECT_EQ(block.natal_sun_longitude, sun);
        EXPECT_EQ(block.natal_positions[1], static_cast<float>(sun));
        EXPECT_EQ(block.natal_moon_longitude, std::floor(c.moon * 10000.0 + 0.5) / 10000.0);
        // The expected angle goes through the same steps as the stored one: round to whole
        // hundredths, then divide as float. Only then is an exact comparison fair.
        for (int slot = 3; slot <= 16; ++slot)
            EXPECT_EQ(block.natal_positions[slot],
                      static_cast<float>(std::floor(static_cast<double>(c.positions[slot - 3]) * 100.0 + 0.5)) / 100.0f)
                << slot;
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(block.natal_cusps[k],
                      static_cast<float>(std::floor(static_cast<double>(c.cusps[k - 1]) * 100.0 + 0.5)) / 100.0f)
                << k;
        EXPECT_EQ(block.natal_cusps[13], block.natal_cusps[1]);
        // The second chart's name starts with two blanks, which are stored but dropped on loading.
        EXPECT_EQ(block.natal_name, without_outer_blanks(c.name));
        EXPECT_EQ(block.natal_place, padded(c.place, 24));
        EXPECT_EQ(block.natal_julian_day, std::floor(c.julian_day * 10000.0 + 0.5) / 10000.0);
        EXPECT_EQ(block.calendar_date, (CalendarDate{c.month, c.day, c.year}));
        EXPECT_EQ(block.natal_time, c.time);
        EXPECT_EQ(block.natal_zone_hours, c.zone_hours);
        EXPECT_EQ(block.natal_zone_abbreviation, padded(c.zone, 4));
        EXPECT_EQ(block.natal_am_pm, c.am_pm);
        // Times are stored as 4-byte reals and not as scaled integers, so even 23.999 must come
        // back unchanged.
        EXPECT_EQ(block.local_sidereal_time, c.lst);
        EXPECT_EQ(block.sidereal_time_greenwich, c.st0);
        EXPECT_EQ(block.chart_carry_word, c.carry);
        EXPECT_EQ(block.natal_longitude,
                  static_cast<float>(std::floor(static_cast<double>(c.longitude) * 100.0 + 0.5)) / 100.0f);
        EXPECT_EQ(block.natal_latitude,
                  static_cast<float>(std::floor(static_cast<double>(c.latitude) * 100.0 + 0.5)) / 100.0f);
        EXPECT_EQ(block.chart_flags, c.flags);
        // The first chart has flags of 1 and keeps the correction; the second contains 16 and
        // loses it.
        EXPECT_EQ(block.precession_correction, (c.flags & 16) ? no : yes);
    }
}
