#pragma once
// The outer planets from the planet tables JUPITER.EPH .. PLUTO.EPH (formats/planet_table.h),
// interpolated linearly to the instant.
// Source: VSOP87 (Pluto: a numerical integration) through the astronomy-engine package, written
// by tools/planet_tables.
#include <string>

#include "common/outcome.h"
#include "common/table.h"
#include "formats/planet_table.h"

struct HeliocentricPosition;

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
};

// Planet p (1..5) interpolated to the Julian day: its longitude, latitude and radius (the
// rectangular coordinates are left at zero). The message when the file is missing or damaged or
// does not cover the instant.
Outcome<HeliocentricPosition> outer_planet(int planet, double julian_day, PlanetTableReader& reader);

// Whether every planet table passes its check whole and holds the records that instants from
// first to last (Julian days) need; a failure gives the message of the first table that falls
// short, as the computation would give it.
Outcome<Done> check_planet_tables_cover(double first_julian_day, double last_julian_day);
