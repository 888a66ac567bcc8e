/*
 * Serves heliocentric positions of five planets by linear interpolation between neighbouring table
 * records. outer_planet turns the Julian day into an interval number and a fraction, and calls
 * read_pair only when the reader does not already hold that interval. planet_tables_cover sends
 * both ends of a span down the same path, so its message is the one a computation would give.
 */
#include "calc/planet_tables.h"

#include <cmath>
#include <optional>

#include "calc/positions.h"
#include "common/angles.h"
#include "common/binary_fields.h"
#include "common/files.h"

namespace {

const Table<PlanetTableFile, 5> table_files = {{{
    {"JUPITER.EPH", 80},
    {"SATURN.EPH", 160},
    {"URANUS.EPH", 320},
    {"NEPTUNE.EPH", 320},
    {"PLUTO.EPH", 320},
}}};

PlanetTableRecord record_values(const uint8_t* bytes) {
    return {real4_to_float(bytes), real4_to_float(bytes + 4), real4_to_float(bytes + 8)};
}

bool read_pair(const PlanetTableFile& file, long interval, HeldPair& pair, std::string& failure) {
    // Records n + 1 and n + 2 lie side by side: one read takes both.
    uint8_t both[2 * planet_table_record_length];
    // Interval 914 starts at byte 914 x 12 = 10968, where record 915 begins. No value back means
    // the file could not be read; fewer than 24 bytes means it ends too early.
    const std::optional<std::size_t> got = read_shipped_bytes(
        file.name, static_cast<std::size_t>(interval) * planet_table_record_length, sizeof both, both);
    if (!got) {
        failure = std::string("The planet table ") + file.name + " is missing.";
        return false;
    }
    if (*got != sizeof both) {
        failure = std::string("The planet table ") + file.name +
                  " does not reach the date asked for (record " + std::to_string(interval + 2) +
                  ").";
        return false;
    }
    const uint8_t* first = both;
    const uint8_t* second = both + planet_table_record_length;
    pair.held = true;
    pair.interval = interval;
    pair.start = record_values(first);
    pair.end = record_values(second);
    return true;
}

}  // namespace

const PlanetTableFile& planet_table_file(int planet) { return table_files[planet]; }

bool outer_planet(int planet, double julian_day, PlanetTableReader& reader,
                  HeliocentricPosition& body) {
    const PlanetTableFile& file = table_files[planet];
    const double days = julian_day - planet_tables_first_julian_day;
    // The subtraction comes before the narrowing because a present-day Julian day held as a float
    // moves in steps of a quarter day. For Jupiter at JD 2451545.0, 73144.5 / 80 gives n = 914 and
    // f of about 0.306.
    const float q = static_cast<float>(days / file.step_days);
    const float n = std::floor(q);
    const float f = q - n;
    if (!std::isfinite(q) || n < 0.0f) {
        reader.failure = std::string("The planet table ") + file.name +
                         " starts on 1799 September 27; the date asked for is earlier.";
        return false;
    }
    const long interval = static_cast<long>(n);
    HeldPair& pair = reader.pairs[planet];
    if (!pair.held || pair.interval != interval) {
        pair.held = false;
        if (!read_pair(file, interval, pair, reader.failure)) return false;
        ++reader.file_reads;
    }
    float delta_longitude = pair.end.longitude - pair.start.longitude;
    // The longitude passed 360 inside the interval: from 359 to 3 the difference -356 becomes 4,
    // and the halfway value 361 is brought back to 1.
    if (delta_longitude < 0.0f) delta_longitude = delta_longitude + 360.0f;
    body.longitude = real_mod(f * delta_longitude + pair.start.longitude, 360.0f);
    body.latitude = (pair.end.latitude - pair.start.latitude) * f + pair.start.latitude;
    body.radius = (pair.end.radius - pair.start.radius) * f + pair.start.radius;
    return true;
}

std::string planet_tables_cover(double first_julian_day, double last_julian_day) {
    PlanetTableReader reader;
    HeliocentricPosition body;
    // Testing the two ends is enough, since the records lie in date order without gaps.
    for (int planet = 1; planet <= 5; ++planet)
        for (double julian_day : {first_julian_day, last_julian_day})
            if (!outer_planet(planet, julian_day, reader, body)) return reader.failure;
    return {};
}
