/*
 * Turns a minute of universal time into the longitudes and retrograde marks of a bi-wheel's outer
 * ring. The minute becomes an ephemeris instant by way of delta T, and either the precise
 * ephemeris or the planet tables give positions for that instant and for one day later. The later
 * set serves only to find each body's direction; the first, shifted for a sidereal chart, is what
 * the ring shows. transit_ring does not check its instant, so it relies on the ranges that
 * parse_utc_minute enforces.
 */
#include "command_line/transit_ring.h"

#include <cmath>
#include <cstdio>

#include "astronomy/positions.h"
#include "astronomy/precise_positions.h"
#include "common/calendar.h"
#include "common/chart_points.h"
#include "common/sidereal_offset.h"
#include "formats/ephemeris_mode.h"
#include "stages/front/zone_delta_t.h"

namespace command_line {

namespace {

double reduced(double degrees) {
    // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 here.
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Longitudes of bodies 1 to 11 at the instant (Julian day on the ephemeris time scale) and one
// day later.
Outcome<Done> classic_longitudes(const JulianInstant& at, Table<double, 11>& now, Table<double, 11>& later) {
    PlanetTableReader reader;
    for (int step = 0; step <= 1; ++step) {
        // Both fields describe the same instant and must move together.
        const JulianInstant instant{at.julian_day + step, at.days_since_1900 + step};
        const Outcome<BodyPositions> computed = compute_positions(instant_of(instant), reader);
        if (!computed) return failure(computed.message);
        const BodyPositions& positions = *computed;
        for (int i = 1; i <= transiting_body_count; ++i) {
            double longitude = static_cast<double>(positions.positions[i]);
            // The Sun and the Moon have fields of their own, which replace the entries of the
            // general table.
            if (i == 1) longitude = positions.apparent_sun;
            if (i == 2) longitude = positions.moon;
            (step == 0 ? now : later)[i] = reduced(longitude);
        }
    }
    return done();
}

}  // namespace

std::optional<UtcMinute> parse_utc_minute(const std::string& text) {
    UtcMinute t;
    char separator = 0;
    int consumed = 0;
    // %n is not counted among the six conversions. Comparing its count with the length refuses
    // trailing text, and %c takes any separator, which is then checked.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &t.year, &t.month, &t.day, &separator, &t.hour,
                    &t.minute, &consumed) != 6 ||
        static_cast<std::size_t>(consumed) != text.size() || (separator != 'T' && separator != ' '))
        return std::nullopt;
    // The month is tested before month_length is called, so that call gets only 1 to 12.
    if (t.year < 1801 || t.year > 2100 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > month_length(t.month, t.year) || t.hour > 23 || t.minute > 59 || t.hour < 0 || t.minute < 0)
        return std::nullopt;
    return t;
}

Outcome<TransitRing> transit_ring(const UtcMinute& t, bool sidereal) {
    const std::optional<int16_t> delta_t = computed_delta_t(t.month, t.day, t.year);
    if (!delta_t) return failure("delta T of the year is not known");
    const float hour = static_cast<float>(t.hour) + static_cast<float>(t.minute) / 60.0f;
    const JulianInstant at = julian_day(static_cast<int16_t>(t.year), static_cast<int16_t>(t.month),
                                        static_cast<int16_t>(t.day), hour, 0.0f, *delta_t);
    Table<double, 11> now{}, later{};
    if (working_directory_mode() == EphemerisMode::precise) {
        for (int step = 0; step <= 1; ++step) {
            const Outcome<PreciseDay> day = precise_day_positions(at.julian_day + step);
            if (!day) return failure(day.message);
            for (int i = 1; i <= transiting_body_count; ++i) (step == 0 ? now : later)[i] = day->longitude[i];
        }
    } else if (const Outcome<Done> classic = classic_longitudes(at, now, later); !classic) {
        return failure(classic.message);
    }
    TransitRing ring;
    const double offset = sidereal ? sidereal_offset(at.julian_day) : 0.0;
    for (int i = 1; i <= transiting_body_count; ++i) {
        ring.longitudes[i] = static_cast<float>(reduced(now[i] + offset));
        // Taken before the sidereal shift, which would only add the same amount to both. A body
        // going from 359.5 to 0.5 gives -359, which becomes +1: direct, not retrograde.
        double motion = later[i] - now[i];
        if (motion > 180) motion -= 360;
        if (motion < -180) motion += 360;
        ring.retrograde[i] = motion < 0;
    }
    char label[40];
    std::snprintf(label, sizeof label, "%04d-%02d-%02d %02d:%02d UTC", t.year, t.month, t.day, t.hour, t.minute);
    ring.label = label;
    return ring;
}

}  // namespace command_line
