#pragma once
// The planet tables JUPITER.EPH .. PLUTO.EPH, shipped with the suite and never written by a stage.
// Records of 12 bytes numbered from 1, without header; record k holds the planet's heliocentric
// position at 0h of JD 2378400.5 + (k - 1) x step:
//   offset 0  longitude, degrees of the ecliptic and equinox of date, 4-byte real
//   offset 4  latitude, degrees, 4-byte real
//   offset 8  radius vector, AU, 4-byte real
// The length of a table fixes the last date it serves.
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/table.h"

inline constexpr double planet_tables_first_julian_day = 2378400.5;  // 1799 September 27, 0h
inline constexpr int planet_table_record_length = 12;
namespace planet_table_record {
inline constexpr int longitude_real4 = 0;
inline constexpr int latitude_real4 = 4;
inline constexpr int radius_real4 = 8;
}  // namespace planet_table_record

// The ranges a record's fields keep: a longitude reduced to a circle (rounding to the 4-byte real
// can make it 360), a latitude of the sphere, a radius vector above 0 and within the reach of the
// outermost table with room to spare.
inline constexpr float planet_table_longitude_limit = 360.0f;  // degrees, 0 to 360
inline constexpr float planet_table_latitude_limit = 90.0f;    // degrees, -90 to 90
inline constexpr float planet_table_radius_limit = 100.0f;     // AU, above 0 and below 100

struct PlanetTableFile {
    const char* name;
    int step_days;
};
// Planet numbers 1 Jupiter, 2 Saturn, 3 Uranus, 4 Neptune, 5 Pluto.
const PlanetTableFile& planet_table_file(int planet);

struct PlanetTableRecord {
    float longitude = 0;  // degrees
    float latitude = 0;   // degrees
    float radius = 0;     // AU
    bool operator==(const PlanetTableRecord&) const = default;
};

struct PlanetTable {
    std::string name;                       // "JUPITER.EPH"
    long first_record = 1;                  // the number of records[0]
    std::vector<PlanetTableRecord> records; // record first_record + i at index i
};

// The 12 bytes of one record, and the bytes of a whole table (its records from record 1).
std::string planet_table_record_bytes(const PlanetTableRecord& record);
std::string planet_table_bytes(const PlanetTable& table);
// Writes the table under its name, replacing any file of that name whole.
Outcome<Done> write_planet_table(const PlanetTable& table);

// Whether a record lies within the ranges above; a failure says why not ("the latitude -91.5
// lies outside -90 to 90").
Outcome<Done> check_planet_table_record(const PlanetTableRecord& record);
// Reads and checks a whole table: "The planet table NAME is missing." when there is none (an
// empty file counts as a table without records); "The planet table NAME is damaged: ..." when its
// length is not a whole number of records or a record lies outside the ranges.
Outcome<PlanetTable> read_planet_table(const std::string& name);
// The same for records first to first + count - 1 alone, as far as the table holds them: the
// length of the whole and the records read are checked.
Outcome<PlanetTable> read_planet_table_records(const std::string& name, long first, long count);
