#pragma once
// The planet tables JUPITER.EPH .. PLUTO.EPH: 12-byte records of heliocentric longitude,
// latitude (degrees) and radius vector (AU) as 4-byte reals, record k at 0h of
// JD 2378400.5 + (k - 1) x step, interpolated linearly to the instant.
// Source: VSOP87 (Pluto: a numerical integration) through the astronomy-engine package, written
// by tools/planet_tables.
#include <string>

#include "common/table.h"

struct HeliocentricPosition;

inline constexpr double planet_tables_first_julian_day = 2378400.5;  // 1799 September 27, 0h
inline constexpr int planet_table_record_length = 12;

struct PlanetTableFile {
    const char* name;
    int step_days;
};
// Planet numbers 1 Jupiter, 2 Saturn, 3 Uranus, 4 Neptune, 5 Pluto (heliocentric index p + 4).
const PlanetTableFile& planet_table_file(int planet);

struct PlanetTableRecord {
    float longitude = 0;
    float latitude = 0;
    float radius = 0;
};

// The two records bracketing one interval, held so that a run of days in the same interval
// reads the file once.
struct HeldPair {
    bool held = false;
    long interval = 0;  // n: the pair is records n + 1 and n + 2
    PlanetTableRecord start;
    PlanetTableRecord end;
};

// Lives for one run of the stage; starts with nothing held.
struct PlanetTableReader {
    Table<HeldPair, 5> pairs;
    long file_reads = 0;  // pairs read from the files so far
    std::string failure;  // why the last instant could not be served
};

// Interpolates planet p (1..5) to the Julian day and writes longitude, latitude and radius into
// body. False (with reader.failure set) when the file is missing or does not cover the instant.
bool outer_planet(int planet, double julian_day, PlanetTableReader& reader,
                  HeliocentricPosition& body);

// Empty when every planet table holds the records that instants from first to last (Julian
// days) need; otherwise the message of the first table that falls short, as the computation
// would give it.
std::string planet_tables_cover(double first_julian_day, double last_julian_day);
