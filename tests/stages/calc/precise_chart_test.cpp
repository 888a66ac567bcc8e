// Natal charts in precise mode: positions, daily motions, obliquity and sidereal time from the
// precise ephemeris, angles and cusps from the suite's own house systems computed in double; the
// places and cusps measured against Debian's swetest, a second reader of the same ephemeris.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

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
    std::string notice;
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
    const Outcome<PreciseNatalPositions> raw = precise_natal_positions(precise.julian_day);
    ASSERT_TRUE(raw) << raw.message;
    EXPECT_NEAR(raw->positions.obliquity.epsilon, ada_true_obliquity, 1e-6);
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
    for (int slot = 1; slot <= 16; ++slot) {
        const double stored = get_double_le(r3 + chart_record_precise::position_field(slot));
        EXPECT_EQ(stored, chart.precise_positions[slot]) << "slot " << slot;
        EXPECT_EQ(static_cast<float>(stored), chart.positions[slot]) << "slot " << slot;
    }
    for (int k = 1; k <= 12; ++k) {
        const double stored = get_double_le(r4 + chart_record_precise::cusp_field(k));
        EXPECT_EQ(stored, chart.precise_cusps[k]) << "cusp " << k;
        EXPECT_EQ(static_cast<float>(stored), chart.cusps[k]) << "cusp " << k;
    }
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
    const Outcome<Done> initialised = initialise_ephemeris_year(block, console.console, work);
    ASSERT_TRUE(initialised) << initialised.message;
    EXPECT_EQ(block.ephemeris_file_name, "1992PART.PRE");
    EXPECT_FALSE(file_present("1992PART.EPH"));
    block.current_day = 3;
    const Outcome<Done> filled = fill_ephemeris_window(block, console.console, work);
    ASSERT_TRUE(filled) << filled.message;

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
        const Outcome<PreciseDay> positions = precise_day_positions(jd);
        ASSERT_TRUE(positions) << positions.message;
        const PreciseDay& expected = *positions;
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

namespace {

// What swetest prints for a command, one "name value" line at a time (its -ep digits: 1e-11
// degree); the names as it writes them ("Sun", "house 10", "equat. Asc.").
std::map<std::string, double> swetest_values(const std::string& arguments) {
    std::map<std::string, double> values;
    FILE* out = popen(("swetest " + arguments + " -head -ep -fPl 2>&1").c_str(), "r");
    if (!out) return values;
    char line[256];
    while (std::fgets(line, sizeof line, out)) {
        std::string text(line);
        const std::size_t last_space = text.find_last_of(' ', text.find_last_not_of(" \r\n"));
        if (last_space == std::string::npos) continue;
        std::string name = text.substr(0, last_space);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        values[name] = std::atof(text.c_str() + last_space);
    }
    pclose(out);
    return values;
}

double arc_seconds_between(double a, double b) {
    const double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
    return std::fabs(d) * 3600.0;
}

}  // namespace

// Births from the equator to 66 degrees, north and south, at every hour of sidereal time the
// dates give, in every house system: the places within 0.001" of swetest at the chart's instant
// and the angles and cusps within 0.01" of its house routine at the same instant and place.
TEST(PreciseChart, PlacesAndCuspsAgreeWithSwetest) {
    if (std::system("swetest -h >/dev/null 2>&1") != 0) GTEST_SKIP() << "swetest is not installed";
    TempWorkDir dir;
    struct Birth {
        int16_t month, day, year;
        float clock_time;
        float latitude;   // as the natal data hold it: south as 360 minus the value
        float longitude;  // east as is, west as 360 minus the value
    };
    const Birth births[] = {
        {1, 9, 1957, 3.25f, 0.0f, 32.58f},             // on the equator, Kampala's meridian
        {3, 21, 1988, 11.5f, 360.0f - 0.35f, 281.5f},  // a hair south of it, Quito
        {1, 9, 1957, 3.25f, 0.35f, 32.58f},            // and north of it
        {7, 15, 1950, 10.5f, 40.75f, 360.0f - 73.98f},
        {11, 2, 2003, 6.75f, 360.0f - 33.87f, 151.21f},
        {5, 30, 1921, 1.0f, 51.5f, 359.87f},
        {9, 12, 1975, 8.0f, 59.94f, 30.31f},
        {12, 24, 1899, 9.25f, 66.0f, 360.0f - 18.1f},
        {6, 21, 2044, 2.5f, 360.0f - 66.0f, 110.0f},
    };
    const char systems[] = "KPRCXTEO";  // house systems 1 to 8 as swetest names them
    double worst_place = 0, worst_cusp = 0;
    for (const Birth& b : births) {
        for (int system = 1; system <= 8; ++system) {
            NatalData data = natal_case();
            data.month = b.month;
            data.day = b.day;
            data.year = b.year;
            data.clock_time = b.clock_time;
            data.latitude = b.latitude;
            data.longitude = b.longitude;
            data.house_system = static_cast<int16_t>(system);
            PlanetTableReader reader;
            NatalChartValues chart;
            std::string notice;
            const Outcome<Done> computed = natal_chart_values(data, 0, reader, chart, notice, EphemerisMode::precise);
            ASSERT_TRUE(computed) << computed.message;
            const std::string what = std::to_string(b.month) + "/" + std::to_string(b.day) + "/" +
                                     std::to_string(b.year) + " latitude " + std::to_string(b.latitude) +
                                     " system " + std::to_string(system);
            ASSERT_TRUE(notice.empty()) << what << ": " << notice;
            char at[64];
            if (system == 1) {
                std::snprintf(at, sizeof at, "-bj%.10f", chart.julian_day);
                const std::map<std::string, double> places = swetest_values(std::string(at) + " -p0123456789m");
                const char* names[11] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn",
                                         "Uranus", "Neptune", "Pluto", "mean Node"};
                for (int body = 1; body <= 11; ++body) {
                    ASSERT_EQ(places.count(names[body - 1]), 1u) << what << " " << names[body - 1];
                    const double off = arc_seconds_between(chart.precise_positions[body], places.at(names[body - 1]));
                    worst_place = std::max(worst_place, off);
                    EXPECT_LT(off, 0.001) << what << " " << names[body - 1];
                }
            }
            // The houses of the sidereal time at the instant in Universal Time.
            const double latitude = static_cast<double>(b.latitude) - (b.latitude > 180.0f ? 360.0 : 0.0);
            const double longitude = static_cast<double>(b.longitude) - (b.longitude > 180.0f ? 360.0 : 0.0);
            char house[128];
            std::snprintf(house, sizeof house, "-ut -bj%.10f -house%.10f,%.10f,%c",
                          chart.julian_day - data.delta_t / 86400.0, longitude, latitude, systems[system - 1]);
            const std::map<std::string, double> h = swetest_values(house);
            for (int k = 1; k <= 12; ++k) {
                const std::string name = "house " + std::string(k < 10 ? " " : "") + std::to_string(k);
                ASSERT_EQ(h.count(name), 1u) << what << " " << name;
                const double off = arc_seconds_between(chart.precise_cusps[k], h.at(name));
                worst_cusp = std::max(worst_cusp, off);
                EXPECT_LT(off, 0.01) << what << " cusp " << k;
            }
            const std::pair<int, const char*> angles[] = {
                {slot_ascendant, "Ascendant"}, {slot_midheaven, "MC"}, {slot_vertex, "Vertex"},
                {slot_east_point, "equat. Asc."}};
            for (const auto& [slot, name] : angles) {
                ASSERT_EQ(h.count(name), 1u) << what << " " << name;
                double off = arc_seconds_between(chart.precise_positions[slot], h.at(name));
                // Between the tropics the prime vertical meets the ecliptic on either side of the
                // meridian: the chart's formula takes one point, the library the western one.
                if (slot == slot_vertex && std::fabs(latitude) < 23.5)
                    off = std::min(off, arc_seconds_between(chart.precise_positions[slot] + 180.0, h.at(name)));
                worst_cusp = std::max(worst_cusp, off);
                EXPECT_LT(off, 0.01) << what << " " << name;
            }
        }
    }
    std::printf("worst place %.6f\", worst cusp or angle %.6f\"\n", worst_place, worst_cusp);
}
