// compute_positions: the order of the work for one instant, and the turn from heliocentric to
// geocentric longitudes.
#include "astronomy/positions.h"

#include <cmath>

#include "astronomy/series.h"
#include "common/angles.h"
#include "common/platform.h"

Instant instant_of(const JulianInstant& day) {
    const TimeArgument time = time_argument(day.days_since_1900);
    return {day.julian_day, day.days_since_1900, time.t, time.t_squared};
}

void to_rectangular(HeliocentricPosition& body) {
    float sin_b = 0, cos_b = 0, sin_l = 0, cos_l = 0;
    sin_cos_deg(body.latitude, sin_b, cos_b);
    sin_cos_deg(body.longitude, sin_l, cos_l);
    body.x = cos_l * cos_b * body.radius;
    body.y = cos_b * sin_l * body.radius;
    body.z = sin_b * body.radius;
}

float geocentric_longitude(const HeliocentricPosition& body, const HeliocentricPosition& earth) {
    const float dx = body.x - earth.x;
    const float dy = body.y - earth.y;
    float longitude = atan_deg(dy / dx);
    if (longitude < 0.0f) longitude = longitude + 180.0f;
    if (dy < 0.0f) longitude = longitude + 180.0f;
    // Single rounding of 180 - tiny + 180 can reach 360 itself.
    if (longitude >= 360.0f) longitude = longitude - 360.0f;
    return longitude;
}

Outcome<BodyPositions> compute_positions(const Instant& instant, PlanetTableReader& reader) {
    BodyPositions out;
    out.obliquity = mean_obliquity(instant.t);
    for (int k = 2; k <= 4; ++k) inner_planet(k, instant, out);
    // The Sun comes after Mercury, Venus and Mars: its perturbations use their mean anomalies.
    sun_position(instant, out);
    for (int p = 1; p <= 5; ++p) {
        Outcome<HeliocentricPosition> body = outer_planet(p, instant.julian_day, reader);
        if (!body) return failure(std::move(body.message));
        out.heliocentric[p + 4] = *body;
    }
    for (int k = 2; k <= 9; ++k) to_rectangular(out.heliocentric[k]);
    for (int k = 2; k <= 9; ++k) {
        out.positions[k + 1] = geocentric_longitude(out.heliocentric[k], out.heliocentric[1]);
    }
    moon_position(instant, out);
    return out;
}
