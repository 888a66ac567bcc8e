// Natal charts in precise mode: positions, daily motions, obliquity and sidereal time from the
// precise ephemeris, cusps from the suite's own house routines.
#include <gtest/gtest.h>

#include <cmath>

#include "stages/calc/ephemeris_files.h"
#include "stages/calc/natal_chart.h"
#include "astronomy/precise_positions.h"
#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "common/files.h"
#include "formats/precise_year_record.h"
#include "tests/astronomy/support.h"
#include "formats/file_names.h"

namespace {

// Apparent places and speeds for the Ada case (1950 July 15, 10:30 PM EST, delta T 29 s, that is
// JD 2433478.6461690 TT), from Debian's swetest 2.10.03 reading the same ephemeris files:
//   swetest -bj2433478.6461689817 -p0123456789mo -fPls -head
struct Reference {
    double longitude, speed;  // degrees, degrees a day
};
constexpr Reference ada[11] = {
    {113.0396893, 0.9543266},  {124.0818170, 12.8761792}, {118.8272079, 2.0709016},
    {82.1222769, 1.1915512},   {195.5565192, 0.5258683},  {336.8668539, -0.0604931},
    {165.6345731, 0.0915772},  {96.3062891, 0.0582342},   {194.6809566, 0.0105692},
    {137.0474440, 0.0285137},  {1.7267016, -0.0529310},
};
constexpr double ada_true_obliquity = 23.4481256;

}  // namespace

TEST(PreciseChart, PositionsMotionsAndObliquityAreTheEphemerisOnesAndTheCuspsTheSuitesOwn) {
    TempWorkDir dir;
    copy_planet_tables();
    NatalData c = natal_case();
    const NatalData data = [&] {
        write_file("ADA.NAT", natal_record_bytes(c));
        const Outcome<NatalData> read = read_natal_data("ADA.NAT");
        EXPECT_TRUE(read) << read.message;
        return read ? *read : NatalData{};
    }();
    PlanetTableReader reader;
    NatalChartValues classic, precise;
    std::string notice, failure;
    ASSERT_TRUE(natal_chart_values(data, 0, reader, classic, notice, EphemerisMode::classic));
    const Outcome<Done> computed = natal_chart_values(data, 0, reader, precise, notice, EphemerisMode::precise);
    ASSERT_TRUE(computed) << computed.message;

    EXPECT_NEAR(precise.julian_day, 2433478.6461690, 1e-6);
    for (int b = 1; b <= 11; ++b) {
        EXPECT_NEAR(precise.positions[b], ada[b - 1].longitude, 3e-5) << "body " << b;
        EXPECT_NEAR(precise.daily_motions[b], ada[b - 1].speed, 1e-5) << "body " << b;
        // The classic series agree to a few arc minutes, the outer planets' tables less well.
        EXPECT_NEAR(precise.positions[b], classic.positions[b], 0.3) << "body " << b;
    }
    // The double Sun and Moon to the last digit swetest prints, less what the suite's calendar
    // routine leaves in the instant (a hundredth of a second: 0.005 arc second of the Moon).
    EXPECT_NEAR(precise.sun, ada[0].longitude, 1e-7);
    EXPECT_NEAR(precise.moon, ada[1].longitude, 2e-6);
    PreciseNatalPositions raw;
    ASSERT_TRUE(precise_natal_positions(precise.julian_day, raw, failure));
    EXPECT_NEAR(raw.positions.obliquity.epsilon, ada_true_obliquity, 1e-6);
    // Apparent sidereal time differs from the suite's mean formula by the equation of the
    // equinoxes and the formulas' own differences: about a second of time.
    EXPECT_NEAR(precise.local_sidereal_time, classic.local_sidereal_time, 3.0 / 3600.0);
    const double relation =
        std::fmod(static_cast<double>(c.clock_time) + 12.0 + static_cast<double>(c.zone_hours) +
                      static_cast<double>(c.longitude) / 15.0 + static_cast<double>(precise.st0) + 12.0 -
                      static_cast<double>(precise.local_sidereal_time) + 48.0,
                  24.0);
    EXPECT_NEAR(std::min(relation, 24.0 - relation), 0.0, 1e-4);
    // The cusps follow from the sidereal time and obliquity through the same house routine, so
    // they move with them by little more than the arc seconds those differ by.
    for (int k = 1; k <= 12; ++k) EXPECT_NEAR(precise.cusps[k], classic.cusps[k], 0.05) << "cusp " << k;
    EXPECT_NE(precise.chart_flags & chart_flag_precise, 0);
    EXPECT_EQ(classic.chart_flags & chart_flag_precise, 0);
    EXPECT_EQ(precise.chart_flags & ~chart_flag_precise, classic.chart_flags);
}

TEST(PreciseChart, TheChartFileKeepsThePlacesAtFullPrecisionInTwoMoreRecords) {
    TempWorkDir dir;
    copy_planet_tables();
    NatalData c = natal_case();
    write_file("ADA.NAT", natal_record_bytes(c));
    const Outcome<NatalData> read = read_natal_data("ADA.NAT");
    ASSERT_TRUE(read) << read.message;
    const NatalData& data = *read;
    std::string notice;
    PlanetTableReader reader;
    NatalChartValues chart;
    ASSERT_TRUE(natal_chart_values(data, 0, reader, chart, notice, EphemerisMode::precise));
    ASSERT_TRUE(write_chart_file("ADA.CHT", chart_record_of(data, chart)));
    const std::string file = read_file("ADA.CHT");
    ASSERT_EQ(file.size(), 4u * chart_record_length);
    const uint8_t* r3 = reinterpret_cast<const uint8_t*>(file.data()) + 2 * chart_record_length;
    const uint8_t* r4 = r3 + chart_record_length;
    EXPECT_EQ(get_double_le(r3 + chart_record_precise::position_field(1)), chart.sun);
    EXPECT_EQ(get_double_le(r3 + chart_record_precise::position_field(2)), chart.moon);
    for (int slot = 3; slot <= 16; ++slot)
        EXPECT_EQ(get_double_le(r3 + chart_record_precise::position_field(slot)), chart.positions[slot]);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(get_double_le(r4 + chart_record_precise::cusp_field(k)), chart.cusps[k]);
    EXPECT_EQ(file.substr(4 * chart_record_length - 32), std::string(32, '\0'));
}

TEST(PreciseYearFile, InitialiseAndFillWriteFullPrecisionRecordsUnderTheirOwnNames) {
    TempWorkDir dir;
    StageStateBlock block;
    block.current_year = 1992;
    block.leap_year = 1;
    block.ephemeris_file_name = partial_year_file_name("1992", EphemerisMode::precise);
    ScriptedConsole console("");
    EphemerisWork work;
    ASSERT_TRUE(initialise_ephemeris_year(block, console.console, work)) << work.failure;
    EXPECT_EQ(block.ephemeris_file_name, "1992PART.PRE");
    EXPECT_FALSE(file_exists("1992PART.EPH"));
    block.current_day = 3;
    ASSERT_TRUE(fill_ephemeris_window(block, console.console, work)) << work.failure;

    const std::string file = read_file("1992PART.PRE");
    // 366 + 8 records of 176 bytes; the day map in the first 48 bytes, days 1 .. 14 present.
    ASSERT_EQ(file.size(), 374u * precise_year_record_length);
    EXPECT_EQ(static_cast<uint8_t>(file[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(file[1]), 0xFC);
    auto day_record = [&](int day) {
        return decode_precise_day(reinterpret_cast<const uint8_t*>(file.data()) +
                                  static_cast<std::size_t>(day + 4) * precise_year_record_length);
    };
    // Day 0 (December 31, 1991) and day 14, at 0h TT: the ephemeris values, unrounded.
    for (const auto& [day, jd] : {std::pair{0, 2448621.5}, std::pair{14, 2448635.5}}) {
        PreciseDay expected;
        std::string failure;
        ASSERT_TRUE(precise_day_positions(jd, expected, failure)) << failure;
        const PreciseDay stored = day_record(day);
        for (int b = 1; b <= 11; ++b) {
            EXPECT_EQ(stored.longitude[b], expected.longitude[b]) << "day " << day << " body " << b;
            EXPECT_EQ(stored.speed[b], expected.speed[b]) << "day " << day << " body " << b;
        }
    }
    //   swetest -bj2448621.5 -p01 -fls -head
    EXPECT_NEAR(day_record(0).longitude[1], 278.7906493, 1e-7);
    EXPECT_NEAR(day_record(0).longitude[2], 223.7163204, 1e-7);
    EXPECT_NEAR(day_record(0).speed[2], 12.5505083, 1e-7);
    // Records of days not yet computed are zero.
    EXPECT_EQ(day_record(20).longitude[1], 0.0);
}
