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

double in_circle(double degrees) {
    const double reduced = mod360(degrees);
    return reduced >= 360.0 ? 0.0 : reduced;
}

bool classic_places(SkyEphemeris& sky, double julian_day, SkyLongitudes& longitudes) {
    const Instant instant = instant_of({julian_day, julian_day - julian_day_1900});
    const Outcome<BodyPositions> computed = compute_positions(instant, sky.tables);
    if (!computed) {
        sky.failure = computed.message;
        return false;
    }
    const BodyPositions& positions = *computed;
    longitudes[1] = positions.apparent_sun;
    longitudes[2] = positions.moon;
    for (int body = 3; body <= 11; ++body) longitudes[body] = static_cast<double>(positions.positions[body]);
    return true;
}

void into_zodiac(const SkyEphemeris& sky, double julian_day, double& longitude) {
    if (sky.sidereal) longitude = in_circle(longitude + sidereal_offset(julian_day));
}

bool unserved(SkyEphemeris& sky) {
    sky.failure = std::string("The Swiss Ephemeris files in ") + precise::ephemeris_directory +
                  " cannot serve the day.";
    return false;
}

bool tropical_longitudes(SkyEphemeris& sky, double julian_day, SkyLongitudes& longitudes) {
    if (!sky.precise) return classic_places(sky, julian_day, longitudes);
    for (int body = 1; body <= 11; ++body) {
        const std::optional<double> longitude = precise::body_longitude(body, julian_day);
        if (!longitude) return unserved(sky);
        longitudes[body] = *longitude;
    }
    return true;
}

}  // namespace

bool sky_longitudes(SkyEphemeris& sky, double julian_day, SkyLongitudes& longitudes) {
    if (!tropical_longitudes(sky, julian_day, longitudes)) return false;
    for (int body = 1; body <= 11; ++body) into_zodiac(sky, julian_day, longitudes[body]);
    return true;
}

bool sky_longitude(SkyEphemeris& sky, int body, double julian_day, double& longitude) {
    if (!sky.precise) {
        SkyLongitudes all;
        if (!sky_longitudes(sky, julian_day, all)) return false;
        longitude = all[body];
        return true;
    }
    const std::optional<double> found = precise::body_longitude(body, julian_day);
    if (!found) return unserved(sky);
    longitude = *found;
    into_zodiac(sky, julian_day, longitude);
    return true;
}

bool sky_speed(SkyEphemeris& sky, int body, double julian_day, double& speed) {
    if (sky.precise) {
        const Outcome<precise::BodyPlace> place = precise::body_place(body, julian_day);
        if (!place) return unserved(sky);
        speed = place->speed;
        return true;
    }
    SkyLongitudes speeds;
    if (!sky_speeds(sky, julian_day, speeds)) return false;
    speed = speeds[body];
    return true;
}

bool sky_speeds(SkyEphemeris& sky, double julian_day, SkyLongitudes& speeds) {
    if (sky.precise) {
        for (int body = 1; body <= 11; ++body)
            if (!sky_speed(sky, body, julian_day, speeds[body])) return false;
        return true;
    }
    SkyLongitudes before, after;
    if (!tropical_longitudes(sky, julian_day - half_speed_span, before) ||
        !tropical_longitudes(sky, julian_day + half_speed_span, after))
        return false;
    for (int body = 1; body <= 11; ++body) {
        const double change = after[body] - before[body];
        speeds[body] = (change - 360.0 * std::floor(change / 360.0 + 0.5)) / (2.0 * half_speed_span);
    }
    return true;
}

bool eclipse_at_syzygy(SkyEphemeris& sky, double syzygy, bool solar,
                       std::optional<precise::EclipseCircumstances>& eclipse) {
    eclipse.reset();
    if (!sky.precise) {
        Outcome<std::optional<precise::EclipseCircumstances>> found = classic_eclipse(syzygy, solar, sky.tables);
        if (!found) {
            sky.failure = found.message;
            return false;
        }
        eclipse = *found;
        return true;
    }
    const Outcome<precise::EclipseCircumstances> found =
        solar ? precise::next_solar_eclipse(syzygy - 1.0) : precise::next_lunar_eclipse(syzygy - 1.0);
    if (!found) {
        sky.failure = found.message;
        return false;
    }
    if (std::fabs(found->greatest_tt - syzygy) < 1.0) eclipse = *found;
    return true;
}

}  // namespace report
