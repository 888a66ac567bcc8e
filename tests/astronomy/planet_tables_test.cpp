#include <gtest/gtest.h>

#include "astronomy/planet_tables.h"
#include "tests/astronomy/support.h"

namespace {

void write_table(const std::string& name, std::initializer_list<PlanetTableRecord> records) {
    ASSERT_TRUE(write_planet_table({name, 1, records}));
}

// Julian day of the instant q intervals of Jupiter's table (80 days) after its first record.
double jupiter_day(double q) { return planet_tables_first_julian_day + q * 80.0; }

}  // namespace

TEST(PlanetTables, InterpolatesLinearlyAndRunsThroughZero) {
    TempWorkDir dir;
    write_table("JUPITER.EPH", {{350, 1.0f, 5.0f}, {10, 1.2f, 5.2f}, {20, 1.4f, 5.4f}});
    struct Case {
        double q;
        float longitude, latitude, radius;
    };
    const Case cases[] = {{0.0, 350, 1.0f, 5.0f},  {0.5, 0, 1.1f, 5.1f}, {0.25, 355, 1.05f, 5.05f},
                          {0.75, 5, 1.15f, 5.15f}, {1.0, 10, 1.2f, 5.2f}, {1.5, 15, 1.3f, 5.3f}};
    PlanetTableReader reader;
    for (const Case& c : cases) {
        const Outcome<HeliocentricPosition> found = outer_planet(1, jupiter_day(c.q), reader);
        ASSERT_TRUE(found) << found.message;
        const HeliocentricPosition& body = *found;
        EXPECT_LT(angle_difference(body.longitude, c.longitude), 1e-4) << c.q;
        EXPECT_NEAR(body.latitude, c.latitude, 1e-5) << c.q;
        EXPECT_NEAR(body.radius, c.radius, 1e-5) << c.q;
    }
}

TEST(PlanetTables, HeldPairIsReusedWithinAnIntervalAndReadAfreshOutsideIt) {
    TempWorkDir dir;
    copy_planet_tables();
    PlanetTableReader reader;
    struct Step {
        double julian_day;
        long reads_after;
    };
    const Step steps[] = {
        {jupiter_day(100.0), 1},         // exactly on record 101: reads 101 and 102
        {jupiter_day(100.0) + 9.0, 1},   // day 10 of the same interval
        {jupiter_day(101.0) + 3.0, 2},   // the next interval
        {jupiter_day(101.0) + 70.0, 2},
        {jupiter_day(40.0), 3},          // a jump back
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(outer_planet(1, s.julian_day, reader));
        EXPECT_EQ(reader.file_reads, s.reads_after);
    }
    EXPECT_EQ(reader.pairs[1].interval, 40);
}

TEST(PlanetTables, OnATabulatedDateTheFirstRecordComesBackUnchanged) {
    TempWorkDir dir;
    write_table("SATURN.EPH", {{123.456f, -2.25f, 9.5f}, {129.0f, -2.0f, 9.6f}});
    PlanetTableReader reader;
    const Outcome<HeliocentricPosition> found = outer_planet(2, planet_tables_first_julian_day, reader);
    ASSERT_TRUE(found) << found.message;
    const HeliocentricPosition& body = *found;
    EXPECT_FLOAT_EQ(body.longitude, 123.456f);
    EXPECT_FLOAT_EQ(body.latitude, -2.25f);
    EXPECT_FLOAT_EQ(body.radius, 9.5f);
}

TEST(PlanetTables, MissingOrDamagedFileEarlyDateAndDateBeyondTheEndAreRefusedByName) {
    TempWorkDir dir;
    copy_planet_tables();
    std::remove("URANUS.EPH");
    // The records of the interval asked for are checked as they are read.
    ASSERT_TRUE(write_planet_table({"SATURN.EPH", 1, {{1, 1, 9}, {2, 1, 9}, {3, 95, 9}, {4, 1, 9}}}));
    struct Case {
        int planet;
        double julian_day;
        const char* words;
    };
    const Case cases[] = {
        {3, 2440000.5, "URANUS.EPH is missing"},
        {1, 2378300.5, "JUPITER.EPH starts on 1799 September 27"},
        {5, 2500000.5, "PLUTO.EPH does not reach"},
        {2, planet_tables_first_julian_day + 2.5 * 160, "SATURN.EPH is damaged: in record 3 the latitude 95"},
    };
    for (const Case& c : cases) {
        PlanetTableReader reader;
        const Outcome<HeliocentricPosition> body = outer_planet(c.planet, c.julian_day, reader);
        EXPECT_FALSE(body);
        EXPECT_NE(body.message.find(c.words), std::string::npos) << body.message;
    }
}

TEST(PlanetTables, ShippedTablesReachTheThirdOfJanuary2101) {
    TempWorkDir dir;
    copy_planet_tables();
    PlanetTableReader reader;
    const Outcome<BodyPositions> computed = compute_positions(instant_at_julian_day(2488071.5), reader);
    EXPECT_TRUE(computed) << computed.message;
}

// The job interpreter's check of the years to compute reads every record of every table, so a
// damaged record far from those years stops the job before anything is computed or printed.
TEST(PlanetTables, TheCoverCheckLooksAtEveryRecordOfEveryTable) {
    TempWorkDir dir;
    copy_planet_tables();
    const double day_1985 = 2446066.5;
    EXPECT_EQ(check_planet_tables_cover(day_1985, day_1985 + 365.0).message, "");
    std::string jupiter = read_file("JUPITER.EPH");
    jupiter[(1000 - 1) * 12 + 8 + 2] = '\x80';  // record 1000, about 2018: the radius turns negative
    write_file("JUPITER.EPH", jupiter);
    EXPECT_EQ(check_planet_tables_cover(day_1985, day_1985 + 365.0).message.rfind(
                  "The planet table JUPITER.EPH is damaged: in record 1000 the radius vector -", 0),
              0u);
    // The records of 1985 themselves are sound and still serve.
    PlanetTableReader reader;
    const Outcome<HeliocentricPosition> body = outer_planet(1, day_1985, reader);
    EXPECT_TRUE(body) << body.message;
}
