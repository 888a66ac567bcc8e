/*
 * Serves the longitudes and daily speeds of bodies 1 to 11 from one of two sources, chosen by
 * sky.precise, and looks up the eclipse near a syzygy. Tropical places are found first; the public
 * longitude functions then shift them into the sidereal zodiac if sky.sidereal is set, while
 * speeds stay tropical. A source that cannot serve an instant ends the call with a failure message
 * instead of partial results. Classic calls share the planet tables in sky, which is why it is
 * passed as non-const.
 */
#include "stages/report/sky_ephemeris.h"

#include <cmath>

#include "astronomy/classic_eclipses.h"
#include "astronomy/positions.h"
#include "common/angles.h"
#include "common/sidereal_offset.h"
#include "precise/swiss_ephemeris.h"

namespace report {

namespace {

// Half the span of the classic mode's difference quotient for the speed.
constexpr double half_speed_span = 0.5;  // days

// Keeps the range half-open: a reduction that lands on exactly 360, as rounding can do for a tiny
// negative angle, becomes 0.
double in_circle(double degrees) {
    const double reduced = mod360(degrees);
    return reduced >= 360.0 ? 0.0 : reduced;
}

Outcome<SkyLongitudes> classic_places(SkyEphemeris& sky, double julian_day) {
    const Instant instant = instant_of({julian_day, julian_day - julian_day_1900});
    const Outcome<BodyPositions> computed = compute_positions(instant, sky.tables);
    if (!computed) return failure(computed.message);
    const BodyPositions& positions = *computed;
    SkyLongitudes longitudes;
    longitudes[1] = positions.apparent_sun;
    longitudes[2] = positions.moon;
    for (int body = 3; body <= 11; ++body) longitudes[body] = static_cast<double>(positions.positions[body]);
    return longitudes;
}

// The offset is added, so it must carry its own sign: 10 degrees with an offset of -24 gives 346.
void into_zodiac(const SkyEphemeris& sky, double julian_day, double& longitude) {
    if (sky.sidereal) longitude = in_circle(longitude + sidereal_offset(julian_day));
}

Failure unserved() {
    return failure(std::string("The Swiss Ephemeris files in ") + precise::ephemeris_directory +
                   " cannot serve the day.");
}

// One body that cannot be served fails the whole set, so a caller never sees a half-filled table.
Outcome<SkyLongitudes> tropical_longitudes(SkyEphemeris& sky, double julian_day) {
    if (!sky.precise) return classic_places(sky, julian_day);
    SkyLongitudes longitudes;
    for (int body = 1; body <= 11; ++body) {
        const std::optional<double> longitude = precise::body_longitude(body, julian_day);
        if (!longitude) return unserved();
        longitudes[body] = *longitude;
    }
    return longitudes;
}

}  // namespace

Outcome<SkyLongitudes> sky_longitudes(SkyEphemeris& sky, double julian_day) {
    Outcome<SkyLongitudes> longitudes = tropical_longitudes(sky, julian_day);
    if (longitudes)
        for (int body = 1; body <= 11; ++body) into_zodiac(sky, julian_day, (*longitudes)[body]);
    return longitudes;
}

// Classic mode computes all eleven places to return one, so a caller that needs several bodies at
// one instant does better with sky_longitudes.
Outcome<double> sky_longitude(SkyEphemeris& sky, int body, double julian_day) {
    if (!sky.precise) {
        Outcome<SkyLongitudes> all = sky_longitudes(sky, julian_day);
        if (!all) return failure(std::move(all.message));
        return (*all)[body];
    }
    const std::optional<double> found = precise::body_longitude(body, julian_day);
    if (!found) return unserved();
    double longitude = *found;
    into_zodiac(sky, julian_day, longitude);
    return longitude;
}

// This and sky_speeds call each other, but in opposite modes: precise speeds are read here body by
// body, classic ones are worked out there for all bodies at once. Changing the mode test in only
// one of them could make the calls endless.
Outcome<double> sky_speed(SkyEphemeris& sky, int body, double julian_day) {
    if (sky.precise) {
        const Outcome<precise::BodyPlace> place = precise::body_place(body, julian_day);
        if (!place) return unserved();
        return place->speed;
    }
    Outcome<SkyLongitudes> speeds = sky_speeds(sky, julian_day);
    if (!speeds) return failure(std::move(speeds.message));
    return (*speeds)[body];
}

Outcome<SkyLongitudes> sky_speeds(SkyEphemeris& sky, double julian_day) {
    SkyLongitudes speeds;
    if (sky.precise) {
        for (int body = 1; body <= 11; ++body) {
            Outcome<double> speed = sky_speed(sky, body, julian_day);
            if (!speed) return failure(std::move(speed.message));
            speeds[body] = *speed;
        }
        return speeds;
    }
    Outcome<SkyLongitudes> before = tropical_longitudes(sky, julian_day - half_speed_span);
    if (!before) return before;
    Outcome<SkyLongitudes> after = tropical_longitudes(sky, julian_day + half_speed_span);
    if (!after) return after;
    for (int body = 1; body <= 11; ++body) {
        const double change = (*after)[body] - (*before)[body];
        // Takes the shorter way round the circle: from 359.5 to 0.5 the change is -359, the floor
        // gives -1, and the result is 1 degree a day.
        speeds[body] = (change - 360.0 * std::floor(change / 360.0 + 0.5)) / (2.0 * half_speed_span);
    }
    return speeds;
}

Outcome<std::optional<precise::EclipseCircumstances>> eclipse_at_syzygy(SkyEphemeris& sky, double syzygy,
                                                                        bool solar) {
    if (!sky.precise) return classic_eclipse(syzygy, solar, sky.tables);
    // The search starts a day early because the greatest eclipse can come before the syzygy. The
    // next eclipse may also be months away, so the distance test below turns such a find into
    // none.
    const Outcome<precise::EclipseCircumstances> found =
        solar ? precise::next_solar_eclipse(syzygy - 1.0) : precise::next_lunar_eclipse(syzygy - 1.0);
    if (!found) return failure(found.message);
    std::optional<precise::EclipseCircumstances> eclipse;
    if (std::fabs(found->greatest_tt - syzygy) < 1.0) eclipse = *found;
    return eclipse;
}

}  // namespace report
