#include "astronomy/classic_eclipses.h"

#include <cmath>

#include "astronomy/moon_latitude.h"
#include "astronomy/positions.h"
#include "common/angles.h"

namespace {

constexpr double earth_radius_km = 6378.137;
constexpr double au_km = 149597870.7;
constexpr double sun_radius_km = 696000.0;
// The Moon's radius in Earth radii, as eclipse canons take it for the penumbra and the umbra.
constexpr double moon_radius_penumbra = 0.272488;
constexpr double moon_radius_umbra = 0.272281;
// The Earth's shadow is taken 2 per cent wider than the geometric one for its atmosphere, and the
// Earth's radius that casts it is the mean at the latitudes the shadow's edge passes.
constexpr double shadow_enlargement = 1.02;
constexpr double earth_flattening_factor = 0.998340;
// Greatest eclipse lies within hours of the syzygy; its search ends below a second.
constexpr double rate_step = 0.02;              // days
constexpr double one_second = 1.0 / 86400.0;    // days

double degrees(double radians) { return radians * deg_per_rad_d; }
double radians(double degrees) { return degrees * rad_per_deg_d; }

struct SunMoon {
    double sun_longitude = 0;    // degrees
    double sun_distance = 0;     // Earth radii
    double moon_longitude = 0;   // degrees
    double moon_latitude = 0;    // degrees
    double moon_distance = 0;    // Earth radii
};

Outcome<SunMoon> sun_and_moon(double julian_day, PlanetTableReader& reader) {
    const Instant instant = instant_of({julian_day, julian_day - julian_day_1900});
    const Outcome<BodyPositions> computed = compute_positions(instant, reader);
    if (!computed) return failure(computed.message);
    const BodyPositions& positions = *computed;
    SunMoon place;
    const MoonLatitudeDistance moon = moon_latitude_and_distance(instant, positions);
    place.sun_longitude = positions.apparent_sun;
    place.sun_distance = static_cast<double>(positions.heliocentric[1].radius) * au_km / earth_radius_km;
    place.moon_longitude = positions.moon;
    place.moon_latitude = moon.latitude;
    place.moon_distance = moon.distance_km / earth_radius_km;
    return place;
}

// The Moon's offset from the Sun (solar) or from the shadow's centre (lunar), degrees: along the
// ecliptic, scaled to a great circle, and across it.
struct Offset {
    double along = 0;
    double across = 0;
};

Offset offset_of(const SunMoon& p, bool solar) {
    const double target = solar ? p.sun_longitude : p.sun_longitude + 180.0;
    const double difference = p.moon_longitude - target - 360.0 * std::floor((p.moon_longitude - target) / 360.0 + 0.5);
    return {difference * std::cos(radians(p.moon_latitude)), p.moon_latitude};
}

precise::EclipseType central_type(double greatest_radius, double limb_radius) {
    if (greatest_radius < 0) return precise::EclipseType::annular;
    return limb_radius < 0 ? precise::EclipseType::hybrid : precise::EclipseType::total;
}

// The type and magnitude of a solar eclipse whose shadow axis passes gamma Earth radii from the
// Earth's centre, on the fundamental plane through the centre perpendicular to the axis.
std::optional<precise::EclipseCircumstances> solar_circumstances(const SunMoon& p, double gamma) {
    const double moon_to_sun = p.sun_distance - p.moon_distance;
    const double sun_radius = sun_radius_km / earth_radius_km;
    const double tan_f1 = (sun_radius + moon_radius_penumbra) / moon_to_sun;
    const double tan_f2 = (sun_radius - moon_radius_umbra) / moon_to_sun;
    // Radii of the shadows on the fundamental plane; the umbra's is below 0 where the cone has
    // already closed (the antumbra).
    const double penumbra = moon_radius_penumbra + p.moon_distance * tan_f1;
    const double umbra = moon_radius_umbra - p.moon_distance * tan_f2;
    if (gamma >= 1.0 + penumbra) return std::nullopt;
    precise::EclipseCircumstances eclipse;
    if (gamma < 1.0) {
        // The axis meets the Earth: at greatest eclipse the ground stands sqrt(1 - gamma^2) nearer
        // the Moon than the plane, at the ends of the path about on it.
        const double nearer = std::sqrt(1.0 - gamma * gamma);
        eclipse.type = central_type(umbra + nearer * tan_f2, umbra);
        const double moon_size = moon_radius_umbra / (p.moon_distance - nearer);
        const double sun_size = sun_radius / (p.sun_distance - nearer);
        eclipse.magnitude = moon_size / sun_size;
        return eclipse;
    }
    // The axis misses the Earth; the shadow's edge still crosses its limb.
    if (gamma < 1.0 + std::fabs(umbra)) eclipse.type = umbra > 0 ? precise::EclipseType::total : precise::EclipseType::annular;
    else eclipse.type = precise::EclipseType::partial;
    // The covered fraction of the Sun's diameter at the limb point nearest the axis.
    eclipse.magnitude = (penumbra - (gamma - 1.0)) / (penumbra - umbra);
    return eclipse;
}

// A lunar eclipse whose Moon passes separation degrees from the shadow's centre.
std::optional<precise::EclipseCircumstances> lunar_circumstances(const SunMoon& p, double separation) {
    const double moon_parallax = degrees(std::asin(1.0 / p.moon_distance));
    const double sun_parallax = degrees(std::asin(1.0 / p.sun_distance));
    const double sun_semidiameter = degrees(std::asin(sun_radius_km / earth_radius_km / p.sun_distance));
    const double moon_semidiameter = degrees(std::asin(moon_radius_penumbra / p.moon_distance));
    const double earth = earth_flattening_factor * moon_parallax + sun_parallax;
    const double umbra = shadow_enlargement * (earth - sun_semidiameter);
    const double penumbra = shadow_enlargement * (earth + sun_semidiameter);
    if (separation >= penumbra + moon_semidiameter) return std::nullopt;
    precise::EclipseCircumstances eclipse;
    eclipse.magnitude = (umbra + moon_semidiameter - separation) / (2.0 * moon_semidiameter);
    if (separation <= umbra - moon_semidiameter) eclipse.type = precise::EclipseType::total;
    else if (separation < umbra + moon_semidiameter) eclipse.type = precise::EclipseType::partial;
    else eclipse.type = precise::EclipseType::penumbral;
    return eclipse;
}

}  // namespace

Outcome<std::optional<precise::EclipseCircumstances>> classic_eclipse(double near_tt, bool solar,
                                                                      PlanetTableReader& reader) {
    // Over an hour or two the Moon's offset moves along a straight line at a steady rate, so the
    // least distance follows from the offset and its rate; two rounds settle it.
    double t = near_tt;
    for (int round = 0; round < 3; ++round) {
        const Outcome<SunMoon> place = sun_and_moon(t, reader);
        if (!place) return failure(place.message);
        const Outcome<SunMoon> before = sun_and_moon(t - rate_step, reader);
        if (!before) return failure(before.message);
        const Outcome<SunMoon> after = sun_and_moon(t + rate_step, reader);
        if (!after) return failure(after.message);
        const Offset now = offset_of(*place, solar);
        const Offset a = offset_of(*before, solar);
        const Offset b = offset_of(*after, solar);
        const double rate_along = (b.along - a.along) / (2.0 * rate_step);
        const double rate_across = (b.across - a.across) / (2.0 * rate_step);
        const double step = -(now.along * rate_along + now.across * rate_across) /
                            (rate_along * rate_along + rate_across * rate_across);
        t += step;
        if (std::fabs(step) < one_second) break;
    }
    const Outcome<SunMoon> at_least = sun_and_moon(t, reader);
    if (!at_least) return failure(at_least.message);
    const SunMoon& place = *at_least;
    const Offset least = offset_of(place, solar);
    const double separation = std::hypot(least.along, least.across);
    std::optional<precise::EclipseCircumstances> eclipse;
    if (solar) {
        // The distance of the Earth's centre from the line through the Sun and the Moon, in Earth
        // radii.
        const double sine = std::sin(radians(separation));
        const double gamma = place.moon_distance * place.sun_distance * sine /
                             std::hypot(place.sun_distance - place.moon_distance * std::cos(radians(separation)),
                                        place.moon_distance * sine);
        eclipse = solar_circumstances(place, gamma);
    } else {
        eclipse = lunar_circumstances(place, separation);
    }
    if (eclipse) eclipse->greatest_tt = t;
    return eclipse;
}
