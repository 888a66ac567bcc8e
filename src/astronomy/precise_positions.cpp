/*
 * Gathers places from the Swiss Ephemeris into the records the rest of the engine works with, and
 * derives sidereal time from it. Both place routines stop at the first body that cannot be served
 * and pass its message on, so no partly filled record is handed back. Values stay in double until
 * they are stored, and a single that rounds up to a full circle is set to zero.
 */
#include "astronomy/precise_positions.h"

#include <cmath>

#include "common/calendar.h"
#include "precise/swiss_ephemeris.h"

namespace {

// Rounds the quotient down, so a negative x still lands in the positive range: reduce(-1, 24) is
// -1 + 24 = 23, where fmod would leave -1.
double reduce(double x, double y) { return x - y * std::floor(x / y); }

}  // namespace

Outcome<PreciseDay> precise_day_positions(double julian_day_tt) {
    PreciseDay day;
    for (int b = 1; b <= 11; ++b) {
        Outcome<precise::BodyPlace> place = precise::body_place(b, julian_day_tt);
        if (!place) return failure(std::move(place.message));
        day.longitude[b] = place->longitude;
        day.speed[b] = place->speed;
    }
    return day;
}

Outcome<PreciseNatalPositions> precise_natal_positions(double julian_day_tt) {
    PreciseNatalPositions out;
    BodyPositions& p = out.positions;
    for (int b = 1; b <= 11; ++b) {
        Outcome<precise::BodyPlace> found = precise::body_place(b, julian_day_tt);
        if (!found) return failure(std::move(found.message));
        const precise::BodyPlace& place = *found;
        p.positions[b] = static_cast<float>(place.longitude);
        // A longitude a hair below 360 can round up to 360 in single.
        if (p.positions[b] >= 360.0f) p.positions[b] = 0.0f;
        out.daily_motions[b] = static_cast<float>(place.speed);
        out.longitudes[b] = place.longitude;
        if (b == 1) p.apparent_sun = place.longitude;
        if (b == 2) p.moon = place.longitude;
    }
    // Heliocentric index 1 is the Earth, 2 .. 9 Mercury .. Pluto (report bodies 3 .. 10).
    for (int k = 1; k <= 9; ++k) {
        Outcome<precise::HeliocentricPlace> place = precise::heliocentric_place(k == 1 ? 1 : k + 1, julian_day_tt);
        if (!place) return failure(std::move(place.message));
        // Only the two angles are written here; the radius and rectangular coordinates are not, so
        // these entries do not suit geocentric_longitude.
        p.heliocentric[k].longitude = static_cast<float>(place->longitude);
        p.heliocentric[k].latitude = static_cast<float>(place->latitude);
    }
    const precise::NutationObliquity n = precise::nutation_and_obliquity(julian_day_tt);
    out.nutation_longitude = n.nutation_longitude;
    out.true_obliquity = n.true_obliquity;
    p.nutation_longitude = static_cast<float>(n.nutation_longitude);
    p.obliquity.epsilon = static_cast<float>(n.true_obliquity);
    // The sine and cosine come from the unrounded obliquity, so they do not inherit the rounding
    // of epsilon.
    const double radians = n.true_obliquity * std::acos(-1.0) / 180.0;
    p.obliquity.cos_epsilon = static_cast<float>(std::cos(radians));
    p.obliquity.sin_epsilon = static_cast<float>(std::sin(radians));
    return out;
}

double precise_local_sidereal_time(double julian_day_tt, int16_t delta_t_seconds, float longitude_east) {
    // Sidereal time follows the Earth's rotation, so delta T is taken off first. East longitude
    // then adds an hour per 15 degrees: 30 east adds 2 hours.
    const double ut = julian_day_tt - static_cast<double>(delta_t_seconds) / seconds_per_day;
    return reduce(precise::greenwich_sidereal_time(ut) + static_cast<double>(longitude_east) / 15.0, 24.0);
}

SiderealTime precise_sidereal_time(double julian_day_tt, int16_t delta_t_seconds, float clock_hour,
                                   float zone_correction, float longitude_east) {
    const double lst = precise_local_sidereal_time(julian_day_tt, delta_t_seconds, longitude_east);
    SiderealTime time;
    time.lst = static_cast<float>(lst);
    if (time.lst >= 24.0f) time.lst = 0.0f;
    // Solves the relation for ST0 from the double sidereal time: LST 10 at clock hour 12, with
    // zone and longitude zero, gives 10 - 12 - 12 = -14, reduced to 10.
    time.st0 = static_cast<float>(reduce(lst - static_cast<double>(clock_hour) - static_cast<double>(zone_correction) -
                                             static_cast<double>(longitude_east) / 15.0 - 12.0,
                                         24.0));
    time.ramc = time.lst * 15.0f;
    return time;
}
