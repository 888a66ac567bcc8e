/*
 * Checks the path from a natal data file to a written chart file and an updated state block. The
 * tests put natal record bytes into a temporary directory, name the chart in the block, run the
 * computation, then compare the chart's binary fields and the block's fields with expected values.
 * Tests that compute a full chart first copy the planet tables into that directory. The remaining
 * cases cover the small conversions for clock hours and angle words, the refusal messages, the
 * Koch fallback and the packing of options into the flag word.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "stages/calc/chart_file.h"
#include "stages/calc/natal_chart.h"
#include "common/angles.h"
#include "tests/astronomy/support.h"

namespace {

// The record pointers look into the string's own storage, so they hold only while bytes is neither
// changed nor destroyed. The second record starts chart_record_length bytes in; callers check that
// the run succeeded before reading through either pointer.
struct ChartFile {
    std::string bytes;
    const uint8_t* r1() const { return reinterpret_cast<const uint8_t*>(bytes.data()); }
    const uint8_t* r2() const { return r1() + chart_record_length; }
};

// Writes the natal data file, computes the chart of ADA.CHT and reads the chart file back.
struct ChartRun {
    StageStateBlock block;
    ScriptedConsole console{""};
    bool ok = false;
    std::string failure;
    ChartFile file;
};

void run_chart(const NatalData& c, ChartRun& run) {
    write_file("ADA.NAT", natal_record_bytes(c));
    // Only the chart name is handed over; the natal data file is found under the same stem, which
    // is why the record above must be named ADA.NAT.
    run.block.chart_file_name = "ADA.CHT";
    PlanetTableReader reader;
    const Outcome<Done> computed = compute_natal_chart(run.block, run.console.console, reader);
    run.ok = static_cast<bool>(computed);
    run.failure = computed.message;
    // After a failed run the bytes stay empty, so tests assert ok before they touch a record.
    if (run.ok) run.file.bytes = read_file("ADA.CHT");
}

}  // namespace

TEST(NatalChart, ClockHourFollowsTheMarker) {
    struct Case {
        float clock;
        const char* marker;
        float hour;
    };
    // The marker matters only around twelve: 12.5 AM drops to 0.5 and 0.5 PM rises to 12.5, while
    // 12.5 PM stays. A blank marker leaves the hour alone, and 23.0 PM is taken as already on the
    // 24-hour clock rather than becoming 35.
    const Case cases[] = {{12.5f, "AM", 0.5f}, {12.5f, "PM", 12.5f}, {0.5f, "PM", 12.5f},
                          {12.5f, "  ", 12.5f}, {11.0f, "AM", 11.0f}, {23.0f, "PM", 23.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(clock_hour_of(c.clock, c.marker), c.hour) << c.marker;
}

TEST(NatalChart, AngleWordsScaleByAHundredHalfUpWithTheTopBitAbove327) {
    struct Case {
        float degrees;
        uint16_t word;
    };
    // 0.125 scales to 12.5 and goes up to 13. 359.996 scales to 35999.6 and gives 36000: the word
    // is not wrapped back to 0, so readers must accept 36000 as a full circle.
    const Case cases[] = {{0.0f, 0},        {0.004f, 0},       {0.125f, 13},      {123.456f, 12346},
                          {327.67f, 32767}, {327.68f, 32768},  {359.996f, 36000}, {359.99f, 35999}};
    for (const Case& c : cases) EXPECT_EQ(angle_word(c.degrees), c.word) << c.degrees;
    // From 327.68 degrees up the word sets its top bit, and a signed read gives -32768. Angle
    // words therefore have to be read unsigned.
    EXPECT_EQ(static_cast<int16_t>(angle_word(327.68f)), 32768 - 65536);
    // A Julian day times 10000 is beyond 32 bits, so the scaled result must be a wider integer.
    EXPECT_EQ(scaled_half_up(2433113.4375, 10000), 24331134375);
    // Half up means towards positive infinity: -12.5 becomes -12, not -13.
    EXPECT_EQ(scaled_half_up(-0.125, 100), -12);
    EXPECT_EQ(scaled_half_up(std::nan(""), 100), 0);
}

TEST(NatalChart, TropicalChartFileAndBlockFields) {
    TempWorkDir dir;
    copy_planet_tables();
    NatalData c = natal_case();
    c.name = "Ada";
    ChartRun run;
    run_chart(c, run);
    ASSERT_TRUE(run.ok) << run.failure;
    ASSERT_EQ(run.file.bytes.size(), static_cast<std::size_t>(2 * chart_record_length));
    const uint8_t* r1 = run.file.r1();
    const uint8_t* r2 = run.file.r2();
    namespace f2 = chart_record_2;

    EXPECT_EQ(run.file.bytes.substr(chart_record_length + f2::name, f2::name_width), padded("Ada", 24));
    EXPECT_EQ(run.file.bytes.substr(chart_record_length + f2::place, f2::place_width), padded("New York", 24));
    EXPECT_EQ(get_int16_le(r2 + f2::month), 7);
    EXPECT_EQ(get_int16_le(r2 + f2::day), 15);
    EXPECT_EQ(get_int16_le(r2 + f2::year), 1950);
    EXPECT_FLOAT_EQ(real4_to_float(r2 + f2::clock_time_real4), 10.5f);  // as read, before PM
    EXPECT_EQ(run.file.bytes.substr(chart_record_length + f2::am_pm, f2::am_pm_width), "PM");
    EXPECT_EQ(get_int16_le(r2 + f2::zone_hours_x100), 500);
    EXPECT_EQ(run.file.bytes.substr(chart_record_length + f2::zone_abbreviation, f2::zone_abbreviation_width), "EST ");
    EXPECT_EQ(get_int16_le(r2 + f2::delta_t_seconds), 29);
    EXPECT_EQ(get_uint16_le(r2 + f2::latitude_x100), 4075);
    // West longitudes are held as 360 minus the value, so 73.98 west is 286.02 degrees and the
    // word 28602.
    EXPECT_EQ(get_uint16_le(r2 + f2::longitude_x100), angle_word(360.0f - 73.98f));
    EXPECT_EQ(get_uint32_le(r2 + f2::svp_x10000), 0u);
    EXPECT_EQ(get_int16_le(r2 + f2::chart_flags), 2);
    EXPECT_EQ(get_uint48_le(r2 + f2::zero_48), 0u);
    EXPECT_EQ(get_uint32_le(r2 + f2::zero_32), 0u);
    EXPECT_EQ(r1[chart_record_1::blanks], ' ');
    EXPECT_EQ(r1[chart_record_1::blanks + 1], ' ');
    for (int i = chart_record_1::zero_words; i < chart_record_1::heliocentric_longitudes_x100; ++i) EXPECT_EQ(r1[i], 0);

    // 10:30 PM EST with delta T 29 s is 3:30 UT on 1950 July 16 plus 29 s.
    const double expected_jd = 2433478.5 + 3.5 / 24.0 + 29.0 / seconds_per_day;
    // The tolerance of 1e-5 day is just under a second, tight enough that leaving out the 29
    // seconds of delta T would fail.
    EXPECT_NEAR(run.block.natal_julian_day, expected_jd, 1e-5);
    EXPECT_EQ(get_uint48_le(r2 + f2::julian_day_x10000),
              static_cast<uint64_t>(std::floor(run.block.natal_julian_day * 10000 + 0.5)));
    EXPECT_EQ(get_uint32_le(r1 + chart_record_1::sun_x10000),
              static_cast<uint32_t>(std::floor(run.block.natal_sun_longitude * 10000 + 0.5)));
    EXPECT_NEAR(run.block.natal_sun_longitude, 113.0, 1.5);  // mid-July Sun in Cancer
    EXPECT_FLOAT_EQ(real4_to_float(r2 + f2::local_sidereal_time_real4), run.block.local_sidereal_time);
    EXPECT_FLOAT_EQ(real4_to_float(r2 + f2::st0_real4), run.block.sidereal_time_greenwich);

    // Cusps: record 2 holds 1..12, each opposite its partner.
    for (int k = 1; k <= 6; ++k) {
        // Both cusps are rounded to hundredths separately, so opposite words may differ by one
        // after the half turn is added.
        const int a = get_uint16_le(r2 + f2::cusp_word(k));
        const int b = get_uint16_le(r2 + f2::cusp_word(k + 6));
        EXPECT_LE(std::abs((a + 18000) % 36000 - b), 1) << k;
    }
    // Daily motions: the Sun about a degree, the Moon 12 to 15 degrees, the node slightly back.
    auto motion = [&](int point) { return get_int16_le(r1 + chart_record_1::daily_motion_word(point)); };
    // Motions are signed hundredths of a degree per day, so 96 stands for 0.96 degree and the
    // node's -5 for 0.05 degree backwards.
    EXPECT_NEAR(motion(1), 96, 2);
    EXPECT_GT(motion(2), 1150);
    EXPECT_LT(motion(2), 1550);
    EXPECT_EQ(motion(11), -5);

    EXPECT_EQ(run.block.natal_name, padded("Ada", 24));
    EXPECT_EQ(run.block.natal_place, padded("New York", 24));
    // The block keeps the local birth date, July 15, although the instant in Universal Time
    // already falls on July 16.
    EXPECT_EQ(run.block.calendar_date, (CalendarDate{7, 15, 1950}));
    EXPECT_FLOAT_EQ(run.block.natal_time, 10.5f);
    EXPECT_EQ(run.block.natal_am_pm, "PM");
    EXPECT_EQ(run.block.natal_zone_abbreviation, "EST ");
    EXPECT_FLOAT_EQ(run.block.natal_zone_hours, 5.0f);
    EXPECT_EQ(run.block.delta_t, 29);
    EXPECT_FLOAT_EQ(run.block.natal_latitude, 40.75f);
    EXPECT_EQ(run.block.chart_flags, 2);
}

TEST(NatalChart, SiderealChartShiftsEverythingByTheSvpInSinglePrecision) {
    TempWorkDir dir;
    copy_planet_tables();
    NatalData c = natal_case();
    ChartRun tropical;
    run_chart(c, tropical);
    c.zodiac = 1;
    ChartRun sidereal;
    run_chart(c, sidereal);
    ASSERT_TRUE(tropical.ok && sidereal.ok);
    const uint8_t* r2 = sidereal.file.r2();
    const double svp = get_uint32_le(r2 + chart_record_2::svp_x10000) / 10000.0;
    EXPECT_NEAR(svp, 335.96, 0.02);  // 1950: the sidereal zodiac about 24 degrees behind
    // The house system, 2, sits in the low bits and the sidereal flag adds 16, which gives the 18
    // expected in the block.
    EXPECT_EQ(get_int16_le(r2 + chart_record_2::chart_flags), 2 | chart_flag_sidereal);
    EXPECT_EQ(sidereal.block.chart_flags, 18);
    // The double Sun and Moon carry only single precision.
    EXPECT_EQ(sidereal.block.natal_sun_longitude, static_cast<double>(static_cast<float>(sidereal.block.natal_sun_longitude)));
    // A double survives the trip through float unchanged only if it had no more than single
    // precision to begin with.
    EXPECT_EQ(sidereal.block.natal_moon_longitude, static_cast<double>(static_cast<float>(sidereal.block.natal_moon_longitude)));
    // The sum passes a full circle, about 113.0 + 336.0 = 449.0, so the comparison depends on
    // angle_difference working modulo 360.
    EXPECT_LT(angle_difference(sidereal.block.natal_sun_longitude, tropical.block.natal_sun_longitude + svp), 1e-3);
    for (int slot = chart_record_1::first_position_slot; slot <= chart_record_1::last_position_slot; ++slot) {
        const int a = get_uint16_le(tropical.file.r1() + chart_record_1::position_word(slot));
        const int b = get_uint16_le(sidereal.file.r1() + chart_record_1::position_word(slot));
        // The shift is rounded to hundredths apart from the two stored words, hence the tolerance
        // of one. The outer remainder by 35999 handles the wrap: an expected 0 against a stored
        // 35999 differs by 35999, which reduces to 0.
        EXPECT_LE(std::abs((a + static_cast<int>(std::floor(svp * 100 + 0.5))) % 36000 - b) % 35999, 1) << slot;
    }
    // Heliocentric values and daily motions are tropical in both.
    constexpr int first = chart_record_1::heliocentric_longitudes_x100;
    constexpr int width = chart_record_1::blanks - first;
    // One comparison covers both groups because they lie between the heliocentric offset and the
    // blanks.
    EXPECT_EQ(sidereal.file.bytes.substr(first, width), tropical.file.bytes.substr(first, width));
}

TEST(NatalChart, MissingOrShortNatalDataFileIsRefusedByName) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block;
    block.chart_file_name = "NOBODY.CHT";
    ScriptedConsole console("");
    PlanetTableReader reader;
    EXPECT_EQ(compute_natal_chart(block, console.console, reader).message,
              "The natal data file NOBODY.NAT is missing.");
    // The 100 bytes kept are fewer than the 128 of a full record, so the file exists but must
    // still be refused.
    write_file("NOBODY.NAT", natal_record_bytes(natal_case()).substr(0, 100));
    EXPECT_EQ(compute_natal_chart(block, console.console, reader).message,
              "The natal data file NOBODY.NAT is shorter than one record of 128 bytes.");
    NatalData bad = natal_case();
    bad.house_system = 9;
    write_file("NOBODY.NAT", natal_record_bytes(bad));
    EXPECT_NE(compute_natal_chart(block, console.console, reader).message.find("house system 9"), std::string::npos);
    // Checked after all three refusals: none of them may leave a chart file behind.
    EXPECT_FALSE(std::filesystem::exists("NOBODY.CHT"));
}

TEST(NatalChart, PolarKochChartIsComputedInPorphyryAndSaysSo) {
    TempWorkDir dir;
    copy_planet_tables();
    int fallbacks = 0;
    // Four birth times a quarter day apart: at 85 degrees north Koch fails for at least one.
    for (float hour : {1.0f, 7.0f, 13.0f, 19.0f}) {
        NatalData c = natal_case();
        c.house_system = 1;
        c.latitude = 85.0f;
        c.clock_time = hour;
        // With a blank marker the hours 13 and 19 are used as they stand.
        c.am_pm = "  ";
        ChartRun run;
        run_chart(c, run);
        ASSERT_TRUE(run.ok) << run.failure;
        // No console output means Koch worked, and the low four flag bits keep the requested
        // system, 1. After a fallback they hold 8, the system actually used, in the block and in
        // the file.
        if (run.console.output().empty()) {
            EXPECT_EQ(run.block.chart_flags & 15, 1);
            continue;
        }
        ++fallbacks;
        EXPECT_EQ(run.console.output(),
                  "Koch houses cannot be computed for this latitude; the chart uses Porphyry houses.\n");
        EXPECT_EQ(run.block.chart_flags & 15, 8);
        EXPECT_EQ(get_int16_le(run.file.r2() + chart_record_2::chart_flags) & 15, 8);
    }
    // Without this count the test would pass even if no birth time ever reached the fallback.
    EXPECT_GE(fallbacks, 1);
}

TEST(NatalChart, OptionWordsGoIntoTheFlagBitsAndTheCarryWordIsWrittenUnchanged) {
    struct Case {
        // The flag word is the house system, plus 16 for zodiac 1, plus option_111 times 0x200,
        // plus option_122 times 0x1000. An option_111 of 3 thus gives 0x600. The carry word takes
        // no part in the flags.
        int16_t zodiac, option_111, option_122, carry;
        int16_t flags;  // with house system 2
    };
    const Case cases[] = {{0, 0, 0, 0, 2},           {0, 3, 0, 0x1234, 2 | 0x600},
                          {0, 2, 1, -1, 2 | 0x400 | 0x1000}, {1, 1, 1, 7, 2 | 16 | 0x200 | 0x1000},
                          {2, 0, 0, 0, 2}};  // a zodiac value other than 1 is tropical
    for (const Case& c : cases) {
        // A fresh directory per case keeps a chart from an earlier case from being read by
        // mistake.
        TempWorkDir dir;
        copy_planet_tables();
        std::string natal = natal_record_bytes(natal_case());
        // The words are patched into the raw record at their offsets, so the test also covers how
        // the reader picks them up from the file.
        put_int16_le(reinterpret_cast<uint8_t*>(natal.data()) + natal_record::zodiac, c.zodiac);
        put_int16_le(reinterpret_cast<uint8_t*>(natal.data()) + natal_record::option_111, c.option_111);
        put_int16_le(reinterpret_cast<uint8_t*>(natal.data()) + natal_record::option_122, c.option_122);
        write_file("ADA.NAT", natal);
        StageStateBlock block;
        block.chart_file_name = "ADA.CHT";
        // The carry word comes from the block, not from the natal record, so it must be set before
        // the computation.
        block.chart_carry_word = c.carry;
        ScriptedConsole console("");
        PlanetTableReader reader;
        const Outcome<Done> computed = compute_natal_chart(block, console.console, reader);
        ASSERT_TRUE(computed) << computed.message;
        const std::string file = read_file("ADA.CHT");
        const uint8_t* r2 = reinterpret_cast<const uint8_t*>(file.data()) + chart_record_length;
        EXPECT_EQ(get_int16_le(r2 + chart_record_2::chart_flags), c.flags) << c.option_111;
        EXPECT_EQ(block.chart_flags, c.flags);
        EXPECT_EQ(get_int16_le(r2 + chart_record_2::chart_carry_word), c.carry);
        // A nonzero SVP is stored exactly when the zodiac word is 1; zodiac 2 leaves it zero, as 0
        // does.
        EXPECT_EQ(get_uint32_le(r2 + chart_record_2::svp_x10000) != 0, c.zodiac == 1);
    }
}

TEST(NatalData, ClockTimesAreNotRangeTestedBelowTheStoredLimit) {
    // Job entry does not range-test times, so an odd clock time still makes a chart; only a value
    // no clock can mean is refused with a message.
    const std::pair<float, bool> cases[] = {{0.0f, true}, {23.99f, true}, {150.0f, true},
                                            {10000.0f, true}, {10001.0f, false}, {-1.0f, false}};
    // The limit is inclusive: 10000.0 is read and 10001.0 refused, as is a negative time. A
    // message must be present exactly when the read fails.
    for (const auto& [hours, accepted] : cases) {
        TempWorkDir dir;
        NatalData c = natal_case();
        c.clock_time = hours;
        write_file("ADA.NAT", natal_record_bytes(c));
        const Outcome<NatalData> read = read_natal_data("ADA.NAT");
        EXPECT_EQ(static_cast<bool>(read), accepted) << hours;
        EXPECT_EQ(read.message.empty(), accepted) << hours;
    }
}
