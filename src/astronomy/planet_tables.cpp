#include "astronomy/planet_tables.h"

#include <cmath>

#include "astronomy/positions.h"
#include "common/angles.h"

namespace {

// Records n + 1 and n + 2, checked as they are read.
bool read_pair(const PlanetTableFile& file, long interval, HeldPair& pair, std::string& failure) {
    const Outcome<PlanetTable> table = read_planet_table_records(file.name, interval + 1, 2);
    if (!table) {
        failure = table.message;
        return false;
    }
    if (table->records.size() < 2) {
        failure = std::string("The planet table ") + file.name +
                  " does not reach the date asked for (record " + std::to_string(interval + 2) +
                  ").";
        return false;
    }
    pair.held = true;
    pair.interval = interval;
    pair.start = table->records[0];
    pair.end = table->records[1];
    return true;
}

}  // namespace

bool outer_planet(int planet, double julian_day, PlanetTableReader& reader,
                  HeliocentricPosition& body) {
    const PlanetTableFile& file = planet_table_file(planet);
    const double days = julian_day - planet_tables_first_julian_day;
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
    if (delta_longitude < 0.0f) delta_longitude = delta_longitude + 360.0f;
    body.longitude = real_mod(f * delta_longitude + pair.start.longitude, 360.0f);
    body.latitude = (pair.end.latitude - pair.start.latitude) * f + pair.start.latitude;
    body.radius = (pair.end.radius - pair.start.radius) * f + pair.start.radius;
    return true;
}

Outcome<Done> check_planet_tables_cover(double first_julian_day, double last_julian_day) {
    // Every record is checked here, so that a year's computation never meets a damaged one.
    for (int planet = 1; planet <= 5; ++planet)
        if (const Outcome<PlanetTable> table = read_planet_table(planet_table_file(planet).name); !table)
            return failure(table.message);
    PlanetTableReader reader;
    HeliocentricPosition body;
    for (int planet = 1; planet <= 5; ++planet)
        for (double julian_day : {first_julian_day, last_julian_day})
            if (!outer_planet(planet, julian_day, reader, body)) return failure(reader.failure);
    return done();
}
