/*
 * Computes progressed places and the instants of solar and lunar returns for a natal chart.
 * tropical_longitudes, one_longitude and tropical_speed hide whether the Swiss Ephemeris or the
 * classic series answers; the other routines work from their tropical places and apply the
 * sidereal offset themselves. For returns, returns_of_job turns the job's dates into Terrestrial
 * Time, builds the natal frame, has return_instants search for the requested bodies, and converts
 * what it finds to Universal Time. A place that cannot be served ends the calculation, and its
 * message is passed up. The classic mode keeps table records in the PlaceSource, so one source
 * should serve a whole run.
 */
#include "astronomy/progressions.h"

#include <algorithm>
#include <cmath>

#include "astronomy/positions.h"
#include "common/angles.h"
#include "common/calendar.h"
#include "common/chart_points.h"
#include "common/delta_t.h"
#include "formats/chart_file.h"
#include "formats/chart_file_layout.h"
#include "formats/job_control_file.h"
#include "common/sidereal_offset.h"
#include "precise/swiss_ephemeris.h"

namespace {

constexpr double speed_step = 0.05;  // days either side of the instant, classic mode
constexpr double julian_day_2000 = 2451545.0;

// The offset is added to go from tropical to sidereal, and is taken at the instant of the place,
// not at the birth. Code going the other way must subtract it.
double sidereal_of(const NatalFrame& natal, double tropical, double julian_day_tt) {
    return natal.sidereal ? mod360(tropical + sidereal_offset(julian_day_tt)) : tropical;
}

Failure unserved_instant(double julian_day_tt) {
    return failure("The Swiss Ephemeris cannot serve the instant JD " + std::to_string(julian_day_tt) + ".");
}

// The precise mode asks for the one body alone; the classic mode computes the whole set and picks
// from it, so there body must be 1 to 10.
Outcome<double> one_longitude(PlaceSource& source, int body, double julian_day_tt) {
    if (source.mode == EphemerisMode::precise) {
        if (const std::optional<double> longitude = precise::body_longitude(body, julian_day_tt)) return *longitude;
        return unserved_instant(julian_day_tt);
    }
    Outcome<BodyLongitudes> all = tropical_longitudes(source, julian_day_tt);
    if (!all) return failure(std::move(all.message));
    return (*all)[body];
}

}  // namespace

double signed_difference(double a, double b) {
    // Handles the step across 0 degrees: 1 less 359 gives 2, and 359 less 1 gives 358, which
    // becomes -2. Exactly 180 stays positive.
    const double d = mod360(a - b);
    return d > 180.0 ? d - 360.0 : d;
}

Outcome<BodyLongitudes> tropical_longitudes(PlaceSource& source, double julian_day_tt) {
    BodyLongitudes out;
    if (source.mode == EphemerisMode::precise) {
        for (int b = 1; b <= 10; ++b) {
            const std::optional<double> longitude = precise::body_longitude(b, julian_day_tt);
            if (!longitude) return unserved_instant(julian_day_tt);
            out[b] = *longitude;
        }
        return out;
    }
    const Outcome<BodyPositions> computed =
        compute_positions(instant_of({julian_day_tt, julian_day_tt - julian_day_1900}), source.tables);
    if (!computed) return failure(computed.message);
    const BodyPositions& positions = *computed;
    for (int b = 3; b <= 10; ++b) out[b] = static_cast<double>(positions.positions[b]);
    // The Sun and Moon come from the double fields. A single near 360 degrees is spaced about
    // 0.00003 apart, which for the Sun is more than two seconds of time, too coarse for the return
    // search.
    out[1] = positions.apparent_sun;
    out[2] = positions.moon;
    return out;
}

Outcome<double> tropical_speed(PlaceSource& source, int body, double julian_day_tt) {
    if (source.mode == EphemerisMode::precise) {
        if (const Outcome<precise::BodyPlace> place = precise::body_place(body, julian_day_tt)) return place->speed;
        return unserved_instant(julian_day_tt);
    }
    // The signed difference keeps the speed right across 0 degrees: 359.97 before and 0.07 after
    // give 0.1 degrees over 0.1 day, or 1 degree a day.
    Outcome<double> before = one_longitude(source, body, julian_day_tt - speed_step);
    if (!before) return before;
    Outcome<double> after = one_longitude(source, body, julian_day_tt + speed_step);
    if (!after) return after;
    return signed_difference(*after, *before) / (2.0 * speed_step);
}

// Thirty tropical years after the birth, 30 x 365.24219 days, give an instant 30 days after it. A
// date before the birth gives one before it.
double progressed_instant(double natal_julian_day, double julian_day_tt) {
    return natal_julian_day + (julian_day_tt - natal_julian_day) / days_per_progressed_year;
}

double mean_obliquity_at(double julian_day_tt) {
    // Centuries from 2000; the polynomial is in arc seconds, hence the division by 3600.
    const double t = (julian_day_tt - julian_day_2000) / days_per_century;
    return 23.43929111 + (-46.8150 * t - 0.00059 * t * t + 0.001813 * t * t * t) / 3600.0;
}

double ascendant_of_midheaven(double midheaven, double latitude, double obliquity) {
    const double e = obliquity * rad_per_deg_d;
    const double m = midheaven * rad_per_deg_d;
    // The Midheaven is an ecliptic longitude, so it is first turned into right ascension. atan2
    // keeps the quadrant that a plain arc tangent would lose.
    const double ramc = std::atan2(std::sin(m) * std::cos(e), std::cos(m));
    const double phi = latitude * rad_per_deg_d;
    // A southern latitude held as 360 minus its value needs no special case, since the tangent of
    // 330 equals that of -30. As a check, Midheaven 0 at latitude 0 gives atan2(1, 0), an
    // Ascendant of 90.
    const double asc = std::atan2(std::cos(ramc), -(std::sin(ramc) * std::cos(e) + std::tan(phi) * std::sin(e)));
    return mod360(asc * deg_per_rad_d);
}

Outcome<ProgressedPlaces> progressed_places(PlaceSource& source, const NatalFrame& natal, double julian_day_tt,
                                            bool naibod) {
    const double instant = progressed_instant(natal.julian_day, julian_day_tt);
    Outcome<BodyLongitudes> tropical = tropical_longitudes(source, instant);
    if (!tropical) return failure(std::move(tropical.message));
    ProgressedPlaces out;
    for (int b = 1; b <= 10; ++b) out.longitude[b] = sidereal_of(natal, (*tropical)[b], instant);
    out.longitude[11] = 0;
    // Both Suns are in the chart's own zodiac. Before the birth the arc wraps to just under 360,
    // which still moves the Midheaven correctly because that sum is reduced too.
    out.solar_arc = mod360(out.longitude[1] - natal.points[1]);
    const double years = (julian_day_tt - natal.julian_day) / days_per_progressed_year;
    // The Naibod choice changes only the arc applied to the Midheaven; solar_arc is still reported
    // from the Sun. Thirty years give about 29.57 degrees.
    const double arc = naibod ? naibod_degrees_per_year * years : out.solar_arc;
    out.longitude[13] = mod360(natal.points[13] + arc);
    // The Ascendant follows from the tropical Midheaven; a sidereal chart's is shifted back.
    const double shift = natal.sidereal ? natal.sidereal_offset : 0.0;
    // The Midheaven was built from the natal one, so it carries the offset of the birth, and that
    // same offset must be removed and restored here, not the one at the progressed instant.
    const double asc = ascendant_of_midheaven(mod360(out.longitude[13] - shift), natal.latitude,
                                              mean_obliquity_at(natal.julian_day));
    out.longitude[12] = mod360(asc + shift);
    return out;
}

Outcome<std::vector<double>> return_instants(PlaceSource& source, const NatalFrame& natal, int body,
                                             bool precession_corrected, double from, double to) {
    std::vector<double> instants;
    // The search compares tropical longitudes, so a sidereal natal place is first freed of the
    // offset at birth.
    const double tropical_natal = mod360(natal.points[body] - (natal.sidereal ? natal.sidereal_offset : 0.0));
    const bool corrected = precession_corrected || natal.sidereal;
    const double mean_motion = body == 1 ? 0.98564736 : 13.17639648;  // degrees a day
    const double period = 360.0 / mean_motion;
    // Degrees by which the body is past its target at t. With correction, the target is where the
    // tropical longitude plus the offset at t equals the natal longitude plus the offset at birth.
    auto distance = [&](double t) -> Outcome<double> {
        Outcome<double> longitude = one_longitude(source, body, t);
        if (!longitude) return longitude;
        const double target =
            corrected ? tropical_natal + (natal.sidereal_offset - sidereal_offset(t)) : tropical_natal;
        return signed_difference(*longitude, target);
    };
    // From a point before the period, each return is found by Newton steps on the body's own speed
    // from an estimate one mean period after the last.
    double t = from - period;
    Outcome<double> d = distance(t);
    if (!d) return failure(std::move(d.message));
    // The distance is at most half a circle, so this estimate lies about half a period or more
    // before the start, and the first return inside the period is not stepped over.
    t -= *d / mean_motion;
    for (int guard = 0; guard < 100000; ++guard) {
        for (int step = 0; step < 30; ++step) {
            d = distance(t);
            if (!d) return failure(std::move(d.message));
            Outcome<double> speed = tropical_speed(source, body, t);
            if (!speed) return failure(std::move(speed.message));
            // A zero or negative speed would break the division or send the step the wrong way, so
            // the mean motion stands in for it.
            const double change = *d / (*speed <= 0 ? mean_motion : *speed);
            t -= change;
            // 1e-7 day is about 0.009 seconds. If 30 steps do not get there, the last t is used as
            // it is.
            if (std::fabs(change) < 1e-7) break;
        }
        if (t >= to) return instants;
        // Two estimates can settle on the same return; one less than half a period after the last
        // kept is dropped as a repeat.
        if (t >= from && (instants.empty() || t - instants.back() > period / 2)) instants.push_back(t);
        t += period;
    }
    return instants;
}

NatalFrame natal_frame_of(const StageStateBlock& block) {
    NatalFrame natal;
    natal.julian_day = block.natal_julian_day;
    // The places as the report holds them; a precise chart's at the full precision of its file,
    // as the precise search takes them.
    for (int i = 1; i <= natal_point_count; ++i) natal.points[i] = static_cast<double>(block.natal_positions[i]);
    for (int h = 1; h <= house_count; ++h) natal.cusps[h] = static_cast<double>(block.natal_cusps[h]);
    // If the file cannot be read or holds no full-precision places, the single values copied above
    // remain in use.
    if ((block.chart_flags & chart_flag_precise) != 0)
        if (const Outcome<ChartRecord> chart = read_chart_file(block.chart_file_name); chart && chart->full_precision) {
            for (int i = 1; i <= natal_point_count; ++i) natal.points[i] = chart->full_precision->longitudes[i];
            for (int h = 1; h <= house_count; ++h) natal.cusps[h] = chart->full_precision->cusps[h];
        }
    natal.latitude = static_cast<double>(block.natal_latitude);
    natal.sidereal = (block.chart_flags & chart_flag_sidereal) != 0;
    // Copied for a tropical chart too, because return_instants needs it when precession correction
    // is asked for.
    natal.sidereal_offset = block.natal_sidereal_offset;
    return natal;
}

CivilMoment civil_moment(double julian_day) {
    // The Gregorian calendar from the Julian day (J. Meeus, Astronomical Algorithms, chapter 7).
    const double shifted = julian_day + 0.5;
    // Julian days begin at noon, so the added half day makes the whole part change at midnight. JD
    // 2451545.0 gives fraction 0.5 and, through the steps below, 1 January 2000.
    const double z = std::floor(shifted);
    CivilMoment m;
    m.day_fraction = shifted - z;
    // Counts the centuries to make up for the dropped Gregorian leap days. This is applied to
    // early dates as well, with no change to the Julian calendar.
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    const double a = z + 1 + alpha - std::floor(alpha / 4);
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    m.day = static_cast<int>(b - d - std::floor(30.6001 * e));
    // The count of months starts in March, so January and February come out as 13 and 14 before
    // this step and belong to the following year: e = 14 gives month 1.
    m.month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    m.year = static_cast<int>(m.month > 2 ? c - 4716 : c - 4715);
    return m;
}

Outcome<std::vector<ReturnMoment>> returns_of_job(PlaceSource& source, const StageStateBlock& block,
                                                  const TechniqueRequest& request) {
    std::vector<ReturnMoment> returns;
    const std::optional<JobDate> first = parse_job_date(block.starting_date);
    const std::optional<JobDate> last = parse_job_date(block.ending_date);
    // A date that does not parse gives an empty list, not a failure.
    if (!first || !last) return returns;
    const double job_delta_t = static_cast<double>(block.delta_t) / seconds_per_day;
    const double from = julian_day(first->year, first->month, first->day, 0.0f, 0.0f, 0).julian_day + job_delta_t;
    // The added day takes in the whole last date, since the search excludes its end; equal first
    // and last dates search one day.
    const double to = julian_day(last->year, last->month, last->day, 0.0f, 0.0f, 0).julian_day + 1.0 + job_delta_t;
    const NatalFrame natal = natal_frame_of(block);
    for (int body = 1; body <= 2; ++body) {
        if (!(body == 1 ? request.solar_returns : request.lunar_returns)) continue;
        Outcome<std::vector<double>> instants =
            return_instants(source, natal, body, is_yes(block.precession_correction), from, to);
        if (!instants) return failure(std::move(instants.message));
        for (double tt : *instants) {
            ReturnMoment r;
            r.body = body;
            r.julian_day_tt = tt;
            // Delta T of the Universal Time date, found from the date the job's delta T gives.
            CivilMoment ut = civil_moment(tt - job_delta_t);
            // Delta T depends on the date and the date on delta T, so the job's value gives a
            // first date to look it up by. When none is computed for that date, the job's value is
            // kept.
            const std::optional<int16_t> of_date = computed_delta_t(ut.month, ut.day, ut.year);
            r.delta_t = of_date.value_or(block.delta_t);
            ut = civil_moment(tt - static_cast<double>(r.delta_t) / seconds_per_day);
            r.seconds_of_day = static_cast<int>(std::floor(ut.day_fraction * seconds_per_day + 0.5));
            if (r.seconds_of_day >= seconds_per_day) {
                // A moment rounded up to midnight belongs to the next day.
                ut = civil_moment(tt - static_cast<double>(r.delta_t) / seconds_per_day + 0.5 / seconds_per_day);
                r.seconds_of_day = 0;
            }
            r.year = static_cast<int16_t>(ut.year);
            r.month = static_cast<int16_t>(ut.month);
            r.day = static_cast<int16_t>(ut.day);
            r.chart_name = return_chart_name(block.chart_file_name, block.natal_name, body, ut.year, ut.month, ut.day);
            returns.push_back(r);
        }
    }
    // The loop lists the solar returns before the lunar ones, so the two runs must be merged by
    // time.
    std::sort(returns.begin(), returns.end(),
              [](const ReturnMoment& a, const ReturnMoment& b) { return a.julian_day_tt < b.julian_day_tt; });
    return returns;
}
