/*
 * Checks how outer_planet finds a planet's place between two tabulated records, both on tiny
 * tables written by the tests and on the shipped ones. The tables are opened by bare name, so each
 * test creates its TempWorkDir before it writes or copies any. The reader carries state from call
 * to call: the pair of records held for a planet, a count of reads, and the text of a failure.
 */
#include <gtest/gtest.h>

#include "calc/planet_tables.h"
#include "tests/calc/support.h"

namespace {

struct Row {
    double longitude, latitude, radius;
};

// Lays the rows out as 12-byte records without a header, each three 4-byte reals in the order
// longitude, latitude, radius. The first row therefore belongs to planet_tables_first_julian_day.
void write_table(const std::string& name, std::initializer_list<Row> rows) {
    std::string bytes;
    for (const Row& row : rows) {
        uint8_t r[12];
        double_to_real4(row.longitude, r);
        double_to_real4(row.latitude, r + 4);
        double_to_real4(row.radius, r + 8);
        bytes.append(reinterpret_cast<const char*>(r), 12);
    }
    write_file(name, bytes);
}

// Julian day of the instant q intervals of Jupiter's table (80 days) after its first record.
double jupiter_day(double q) { return planet_tables_first_julian_day + q * 80.0; }

}  // namespace

TEST(PlanetTables, InterpolatesLinearlyAndRunsThroughZero) {
    TempWorkDir dir;
    write_table("JUPITER.EPH", {{350, 1.0, 5.0}, {10, 1.2, 5.2}, {20, 1.4, 5.4}});
    struct Case {
        double q;
        float longitude, latitude, radius;
    };
    // From 350 to 10 the body moves 20 degrees forward through 0, so a quarter of the way is 355;
    // plain averaging would put the midpoint at 180. q = 1.5 needs the second pair, records 2 and
    // 3.
    const Case cases[] = {{0.0, 350, 1.0f, 5.0f},  {0.5, 0, 1.1f, 5.1f}, {0.25, 355, 1.05f, 5.05f},
                          {0.75, 5, 1.15f, 5.15f}, {1.0, 10, 1.2f, 5.2f}, {1.5, 15, 1.3f, 5.3f}};
    PlanetTableReader reader;
    for (const Case& c : cases) {
        HeliocentricPosition body;
        ASSERT_TRUE(outer_planet(1, jupiter_day(c.q), reader, body)) << reader.failure;
        EXPECT_LT(angle_difference(body.longitude, c.longitude), 1e-4) << c.q;
        EXPECT_NEAR(body.latitude, c.latitude, 1e-5) << c.q;
        EXPECT_NEAR(body.radius, c.radius, 1e-5) << c.q;
    }
}

TEST(PlanetTables, HeldPairIsReusedWithinAnIntervalAndReadAfreshOutsideIt) {
    TempWorkDir dir;
    copy_planet_tables();
    PlanetTableReader reader;
    HeliocentricPosition body;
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
        ASSERT_TRUE(outer_planet(1, s.julian_day, reader, body));
        // One read fetches a whole pair, so the counter rises by one for a change of interval, not
        // by one for each record.
        EXPECT_EQ(reader.file_reads, s.reads_after);
    }
    // Intervals count from 0 and records from 1: interval 40 lies between records 41 and 42.
    EXPECT_EQ(reader.pairs[1].interval, 40);
}

TEST(PlanetTables, OnATabulatedDateTheFirstRecordComesBackUnchanged) {
    TempWorkDir dir;
    // On the first date the second record must carry no weight; its different values would show if
    // it did.
    write_table("SATURN.EPH", {{123.456, -2.25, 9.5}, {129.0, -2.0, 9.6}});
    PlanetTableReader reader;
    HeliocentricPosition body;
    ASSERT_TRUE(outer_planet(2, planet_tables_first_julian_day, reader, body));
    EXPECT_FLOAT_EQ(body.longitude, 123.456f);
    EXPECT_FLOAT_EQ(body.latitude, -2.25f);
    EXPECT_FLOAT_EQ(body.radius, 9.5f);
}

TEST(PlanetTables, MissingFileEarlyDateAndDateBeyondTheEndAreRefusedByName) {
    TempWorkDir dir;
    copy_planet_tables();
    std::remove("URANUS.EPH");
    struct Case {
        int planet;
        double julian_day;
        const char* words;
    };
    // 2440000.5 falls in 1968, inside the tables' span, so only the removed file can cause that
    // refusal.
    const Case cases[] = {
        {3, 2440000.5, "URANUS.EPH is missing"},
        {1, 2378300.5, "JUPITER.EPH starts on 1799 September 27"},
        {5, 2500000.5, "PLUTO.EPH does not reach"},
    };
    for (const Case& c : cases) {
        // A fresh reader for each case keeps a held pair or an earlier failure text from answering
        // for this one.
        PlanetTableReader reader;
        HeliocentricPosition body;
        EXPECT_FALSE(outer_planet(c.planet, c.julian_day, reader, body));
        EXPECT_NE(reader.failure.find(c.words), std::string::npos) << reader.failure;
    }
}

TEST(PlanetTables, ShippedTablesReachTheThirdOfJanuary2101) {
    TempWorkDir dir;
    copy_planet_tables();
    PlanetTableReader reader;
    BodyPositions p;
    EXPECT_TRUE(compute_positions(instant_at_julian_day(2488071.5), reader, p)) << reader.failure;
}
