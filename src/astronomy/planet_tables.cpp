/*
 * Finds an outer planet's heliocentric position by linear interpolation between two neighbouring
 * table records. The reader keeps the last pair for each planet, so further instants in the same
 * interval need no file access. Problems travel back as failure messages, and a range can be
 * tested beforehand by checking whole tables and then computing both its ends.
 */
#include "astronomy/planet_tables.h"

#include <cmath>

#include "astronomy/positions.h"
#include "common/angles.h"

namespace {

// Records n + 1 and n + 2, checked as they are read.
Outcome<HeldPair> read_pair(const PlanetTableFile& file, long interval) {
    const Outcome<PlanetTable> table = read_planet_table_records(file.name, interval + 1, 2);
    if (!table) return failure(table.message);
    // Interpolation needs both ends, so even an instant exactly on the last record is refused.
    if (table->records.size() < 2)
        return failure(std::string("The planet table ") + file.name + " does not reach the date asked for (record " +
                       std::to_string(interval + 2) + ").");
    return HeldPair{true, interval, table->records[0], table->records[1]};
}

}  // namespace

Outcome<HeliocentricPosition> outer_planet(int planet, double julian_day, PlanetTableReader& reader) {
    const PlanetTableFile& file = planet_table_file(planet);
    const double days = julian_day - planet_tables_first_julian_day;
    const float q = static_cast<float>(days / file.step_days);
    const float n = std::floor(q);
    const float f = q - n;
    // Tested before the conversion to long, which is undefined for a value that is not finite.
    if (!std::isfinite(q) || n < 0.0f)
        return failure(std::string("The planet table ") + file.name +
                       " starts on 1799 September 27; the date asked for is earlier.");
    const long interval = static_cast<long>(n);
    HeldPair& pair = reader.pairs[planet];
    if (!pair.held || pair.interval != interval) {
        // If the read fails, the pair stays marked as not held and the next call reads again.
        pair.held = false;
        Outcome<HeldPair> read = read_pair(file, interval);
        if (!read) return failure(std::move(read.message));
        pair = *read;
        ++reader.file_reads;
    }
    HeliocentricPosition body;
    float delta_longitude = pair.end.longitude - pair.start.longitude;
    // Assumes longitude grows from record to record. From 359 to 1 the difference -358 becomes 2,
    // and halfway gives 360, reduced to 0.
    if (delta_longitude < 0.0f) delta_longitude = delta_longitude + 360.0f;
    body.longitude = real_mod(f * delta_longitude + pair.start.longitude, 360.0f);
    body.latitude = (pair.end.latitude - pair.start.latitude) * f + pair.start.latitude;
    body.radius = (pair.end.radius - pair.start.radius) * f + pair.start.radius;
    return body;
}

Outcome<Done> check_planet_tables_cover(double first_julian_day, double last_julian_day) {
    // Every record is checked here, so that a year's computation never meets a damaged one.
    for (int planet = 1; planet <= 5; ++planet)
        if (const Outcome<PlanetTable> table = read_planet_table(planet_table_file(planet).name); !table)
            return failure(table.message);
    // Covering both ends is enough, since the instants between them use records lying between
    // theirs.
    PlanetTableReader reader;
    for (int planet = 1; planet <= 5; ++planet)
        for (double julian_day : {first_julian_day, last_julian_day})
            if (Outcome<HeliocentricPosition> body = outer_planet(planet, julian_day, reader); !body)
                return failure(std::move(body.message));
    return done();
}
