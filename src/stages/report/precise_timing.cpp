#include "stages/report/precise_timing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/angles.h"
#include "common/calendar.h"
#include "formats/chart_file.h"
#include "formats/chart_file_layout.h"
#include "formats/file_names.h"
#include "formats/precise_year_record.h"
#include "formats/year_file.h"
#include "precise/swiss_ephemeris.h"
#include "stages/report/transit_search.h"

namespace report {

namespace {

// How far the curves through a body's samples can lie from the ephemeris (arc seconds), measured
// against the ephemeris itself at every eighth of a day, every fifth day from 1900 to 2100, away
// from the Sun. The curve through a day's two samples (and through the knots added since): a
// smooth part that falls with the fourth power of the stretch between two knots (the Moon's and
// Mercury's motion) and a floor that does not (the last digits the ephemeris itself carries). The
// curve of degree 7 through four days' samples: its largest distance over the day.
struct CurveErrors {
    double smooth = 0;    // the two-sample curve at the middle of a stretch of one day
    double floor = 0;
    double four_day = 0;  // the four-day curve
};
constexpr CurveErrors curve_errors[12] = {
    {},
    {0, 0.0012, 0.0012},         // Sun
    {0.63, 0.004, 0.034},        // Moon
    {0.088, 0.0009, 0.0035},     // Mercury
    {0.002, 0.0019, 0.0033},     // Venus
    {0, 0.0024, 0.0026},         // Mars
    {0, 0.0003, 0.0003},         // Jupiter
    {0, 0.00045, 0.0005},        // Saturn
    {0, 0.0002, 0.0002},         // Uranus
    {0, 0.00035, 0.00035},       // Neptune
    {0, 0.0028, 0.0034},         // Pluto
    {0, 0.0002, 0.0002},         // Node
};
// Within a few degrees of the Sun its light bending moves a planet's apparent place by arc seconds
// within hours (up to 14" from the curve over a day, 0.3" over an eighth of one): there the bound
// falls only with the stretch itself, and the four-day curve is not used.
constexpr double near_sun_error = 14.0;       // arc seconds for a stretch of one day
constexpr double near_sun_elongation = 3.0;   // degrees
// The measured errors are maxima over samples; the bound allows half as much again.
constexpr double error_margin = 1.5;
// Two instants closer than this are one knot.
constexpr double same_instant = 1e-8;  // days

double within_half_turn(double x, double near) { return x - 360.0 * std::floor((x - near) / 360.0 + 0.5); }

double error_bound(const BodyTrack& track, double h, double s) {
    const CurveErrors& e = curve_errors[std::clamp(track.body, 1, 11)];
    const double w = s * (1.0 - s);  // 0 at the knots, 1/4 half way
    double seconds = e.smooth * h * h * h * h * 16.0 * w * w + e.floor * 4.0 * w;
    if (track.near_sun) seconds += near_sun_error * h * 4.0 * w;
    return error_margin * seconds / 3600.0;
}

constexpr double four_day_nodes[8] = {-1, -1, 0, 0, 1, 1, 2, 2};

// The divided differences of the curve of degree 7 with the given places and speeds at the
// nodes -1, 0, 1, 2 (days).
std::array<double, 8> four_day_differences(const std::array<double, 4>& places, const std::array<double, 4>& speeds) {
    std::array<std::array<double, 8>, 8> q{};
    for (std::size_t i = 0; i < 4; ++i) {
        q[2 * i][0] = q[2 * i + 1][0] = places[i];
        q[2 * i + 1][1] = speeds[i];
        if (i > 0) q[2 * i][1] = q[2 * i][0] - q[2 * i - 1][0];  // nodes one day apart
    }
    for (std::size_t j = 2; j < 8; ++j)
        for (std::size_t i = j; i < 8; ++i)
            q[i][j] = (q[i][j - 1] - q[i - 1][j - 1]) / (four_day_nodes[i] - four_day_nodes[i - j]);
    std::array<double, 8> c{};
    for (std::size_t i = 0; i < 8; ++i) c[i] = q[i][i];
    return c;
}

TrackPlace on_four_day_curve(const BodyTrack& track, double t) {
    const std::array<double, 8>& c = track.four_day_curve;
    double value = c[7], speed = 0;
    for (int i = 6; i >= 0; --i) {
        speed = speed * (t - four_day_nodes[i]) + value;
        value = value * (t - four_day_nodes[i]) + c[static_cast<std::size_t>(i)];
    }
    const double seconds = curve_errors[std::clamp(track.body, 1, 11)].four_day * 4.0 * t * (1.0 - t);
    return {value, speed, error_margin * seconds / 3600.0};
}

const PreciseDay* day_samples(PreciseContext& context, const StageStateBlock& block, const DayWindow& window,
                              int day) {
    for (auto d = context.days.rbegin(); d != context.days.rend(); ++d)
        if (d->day == day && d->year == block.current_year) return d->present ? &d->samples : nullptr;
    PreciseContext::DaySamples read{block.current_year, day, false, {}};
    const std::size_t at = day < -2 ? window.year_file.size()
                                    : static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) *
                                          static_cast<std::size_t>(precise_year_record_length);
    if (at + precise_year_record_length <= window.year_file.size()) {
        read.samples = decode_precise_day(reinterpret_cast<const uint8_t*>(window.year_file.data()) + at);
        // A day not yet computed is zero bytes; the Sun never stands still.
        read.present = read.samples.speed[1] != 0.0 && precise_day_in_range(read.samples);
    }
    context.days.push_back(read);
    return context.days.back().present ? &context.days.back().samples : nullptr;
}

double start_of_day(int day, const StageStateBlock& block) {
    const CalendarDate date = date_of_day(day, block);
    return julian_day(date.year, date.month, date.day, 0.0f, 0.0f, 0).julian_day;
}

// The root of the separation less threshold on the tracks within [from, to], where it lies g_from
// and g_to from the threshold, by Newton's method kept inside the bracket (no library call); the
// separation there too.
struct Root {
    double t = 0;
    SeparationPlace at;
};
Root root_on_tracks(const PreciseSeparation& s, double from, double to, double g_from, double g_to,
                    double threshold) {
    if (g_from == 0.0) return {from, separation_at(s, from)};
    if (g_to == 0.0) return {to, separation_at(s, to)};
    // The ends no longer lie on either side (a turning point's value has moved with a knot):
    // the crossing is at the nearer end.
    if ((g_from < 0.0) == (g_to < 0.0)) {
        const double t = std::fabs(g_from) <= std::fabs(g_to) ? from : to;
        return {t, separation_at(s, t)};
    }
    double lo = from, hi = to, g_lo = g_from;
    double t = lo + (hi - lo) * g_from / (g_from - g_to);
    Root root;
    for (int step = 0; step < 60; ++step) {
        root = {t, separation_at(s, t)};
        const double g = root.at.value - threshold;
        if (g == 0.0) return root;
        if ((g < 0.0) == (g_lo < 0.0)) {
            lo = t;
            g_lo = g;
        } else {
            hi = t;
        }
        double next = root.at.speed != 0.0 ? t - g / root.at.speed : 0.5 * (lo + hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (std::fabs(next - t) < 1e-10 || hi - lo < 1e-10) return root;
        t = next;
    }
    return root;
}

// Refines each track whose share of the bound at t is too wide for want (degrees); false when
// nothing could be refined.
bool refine_where_wide(PreciseContext& context, const PreciseSeparation& s, double t, double want) {
    bool refined = false;
    for (BodyTrack* track : {s.first, s.second}) {
        if (!track || place_on_track(*track, t).error <= 0.5 * want) continue;
        const std::size_t before = track->knots.size();
        if (!refine_track(context, *track, t)) return false;
        refined = refined || track->knots.size() != before;
    }
    return refined;
}

}  // namespace

namespace {

// The stretch of the knots' curve that holds t: its two knots and where t lies in it.
struct Stretch {
    const TrackKnot* a = nullptr;
    const TrackKnot* b = nullptr;
    double h = 0;  // days
    double s = 0;  // 0 at a, 1 at b
};

Stretch stretch_at(const BodyTrack& track, double t) {
    const std::vector<TrackKnot>& k = track.knots;
    std::size_t i = 1;
    while (i + 1 < k.size() && k[i].t < t) ++i;
    Stretch at{&k[i - 1], &k[i], k[i].t - k[i - 1].t, 0.0};
    at.s = at.h > 0.0 ? std::clamp((t - at.a->t) / at.h, 0.0, 1.0) : 0.0;
    return at;
}

TrackPlace on_stretch(const BodyTrack& track, const Stretch& at) {
    const TrackKnot& a = *at.a;
    const TrackKnot& b = *at.b;
    const double h = at.h, s = at.s, s2 = s * s, s3 = s2 * s;
    TrackPlace place;
    place.longitude = (2 * s3 - 3 * s2 + 1) * a.longitude + (s3 - 2 * s2 + s) * h * a.speed +
                      (-2 * s3 + 3 * s2) * b.longitude + (s3 - s2) * h * b.speed;
    place.speed = h > 0.0 ? ((6 * s2 - 6 * s) * a.longitude + (3 * s2 - 4 * s + 1) * h * a.speed +
                             (-6 * s2 + 6 * s) * b.longitude + (3 * s2 - 2 * s) * h * b.speed) / h
                          : a.speed;
    place.error = error_bound(track, h, s);
    return place;
}

}  // namespace

TrackPlace place_on_track(const BodyTrack& track, double t) {
    const Stretch at = stretch_at(track, t);
    if (track.four_days) {
        const double four_day_error =
            error_margin * curve_errors[std::clamp(track.body, 1, 11)].four_day * 4.0 * t * (1.0 - t) / 3600.0;
        if (four_day_error < error_bound(track, at.h, at.s)) return on_four_day_curve(track, t);
    }
    return on_stretch(track, at);
}

TrackPlace place_on_knots(const BodyTrack& track, double t) { return on_stretch(track, stretch_at(track, t)); }

Outcome<PreciseContext> open_precise_context(const StageStateBlock& block) {
    PreciseContext context;
    for (int i = 1; i <= 16; ++i) context.natal_positions[i] = static_cast<double>(block.natal_positions[i]);
    for (int h = 1; h <= 13; ++h) context.natal_cusps[h] = static_cast<double>(block.natal_cusps[h]);
    if (is_yes(block.compare_with_chart)) {
        const Outcome<ChartRecord> chart = read_chart_file(block.chart_file_name);
        if (!chart) return failure(chart.message);
        if (chart->full_precision) {
            context.natal_positions = chart->full_precision->longitudes;
            for (int h = 1; h <= 12; ++h) context.natal_cusps[h] = chart->full_precision->cusps[h];
            context.natal_cusps[13] = context.natal_cusps[1];
        }
    }
    context.working_positions = context.natal_positions;
    context.working_cusps = context.natal_cusps;
    context.sidereal = (block.chart_flags & chart_flag_sidereal) != 0;
    return context;
}

void start_precise_day(PreciseContext& context, const StageStateBlock& block) {
    const int day = block.current_day;
    if (is_yes(block.compare_with_chart) && is_yes(block.precession_correction)) {
        const double delta = block.natal_sidereal_offset - sidereal_offset_of_day(day, block);
        for (int i = 1; i <= 16; ++i) context.working_positions[i] = context.natal_positions[i] + delta;
        for (int h = 1; h <= 13; ++h) context.working_cusps[h] = context.natal_cusps[h] + delta;
    }
    if (context.sidereal) {
        context.offset_at_start = sidereal_offset_of_day(day, block);
        context.offset_at_end = sidereal_offset_of_day(day + 1, block);
    }
    std::erase_if(context.tracks, [&](const BodyTrack& t) {
        return t.year != block.current_year || t.day < day - 3 || t.day > day + 3;
    });
    std::erase_if(context.days, [&](const PreciseContext::DaySamples& d) {
        return d.year != block.current_year || d.day < day - 4 || d.day > day + 5;
    });
}

BodyTrack* body_track(PreciseContext& context, const StageStateBlock& block, const DayWindow& window,
                      int body, int day) {
    // The day searched and the days printed are the latest made.
    for (auto t = context.tracks.rbegin(); t != context.tracks.rend(); ++t)
        if (t->body == body && t->day == day && t->year == block.current_year) return &*t;
    const PreciseDay* from = day_samples(context, block, window, day);
    const PreciseDay* to = day_samples(context, block, window, day + 1);
    if (!from || !to) return nullptr;
    BodyTrack track;
    track.year = block.current_year;
    track.day = day;
    track.body = body;
    track.start = start_of_day(day, block);
    const double l0 = from->longitude[body];
    track.knots = {{0.0, l0, from->speed[body]}, {1.0, within_half_turn(to->longitude[body], l0), to->speed[body]}};
    auto near_sun = [&](const PreciseDay& d) {
        return body >= 3 && body <= 10 &&
               std::fabs(within_half_turn(d.longitude[body] - d.longitude[1], 0.0)) < near_sun_elongation;
    };
    track.near_sun = near_sun(*from) || near_sun(*to);
    const PreciseDay* before = day_samples(context, block, window, day - 1);
    const PreciseDay* after = day_samples(context, block, window, day + 2);
    if (!track.near_sun && before && after && !near_sun(*before) && !near_sun(*after)) {
        track.four_days = true;
        const std::array<double, 4> places = {within_half_turn(before->longitude[body], l0), l0,
                                              track.knots[1].longitude,
                                              within_half_turn(after->longitude[body], track.knots[1].longitude)};
        track.four_day_curve = four_day_differences(
            places, {before->speed[body], from->speed[body], to->speed[body], after->speed[body]});
    }
    context.tracks.push_back(std::move(track));
    return &context.tracks.back();
}

bool refine_track(PreciseContext& context, BodyTrack& track, double t) {
    for (const TrackKnot& k : track.knots)
        if (std::fabs(k.t - t) < same_instant) return true;
    const Outcome<precise::BodyPlace> place = precise::body_place(track.body, track.start + t);
    if (!place) {
        if (!context.unserved)
            context.unserved = failure("The Swiss Ephemeris files in " + precise::ephemeris_folder() + " cannot serve the day.");
        return false;
    }
    const TrackKnot knot{t, within_half_turn(place->longitude, place_on_track(track, t).longitude), place->speed};
    track.knots.insert(std::upper_bound(track.knots.begin(), track.knots.end(), t,
                                        [](double x, const TrackKnot& k) { return x < k.t; }),
                       knot);
    return true;
}

SeparationPlace separation_at(const PreciseSeparation& s, double t) {
    const TrackPlace a = place_on_track(*s.first, t);
    SeparationPlace at{s.at_start + a.longitude - s.first->knots.front().longitude, a.speed, a.error};
    if (s.second) {
        const TrackPlace b = place_on_track(*s.second, t);
        at.value -= b.longitude - s.second->knots.front().longitude;
        at.speed -= b.speed;
        at.error += b.error;
    } else {
        at.value += s.offset_change * t;
        at.speed += s.offset_change;
    }
    return at;
}

namespace {

// The separation's speed on the knots' curves alone.
double knot_speed(const PreciseSeparation& s, double t) {
    double speed = place_on_knots(*s.first, t).speed;
    if (s.second) speed -= place_on_knots(*s.second, t).speed;
    else speed += s.offset_change;
    return speed;
}

}  // namespace

std::vector<double> turning_points(const PreciseSeparation& s) {
    // Between two knots of either track the speed on the knots' curves is a quadratic: its roots
    // from three values.
    std::vector<double> grid;
    for (const BodyTrack* track : {s.first, s.second})
        if (track)
            for (const TrackKnot& k : track->knots) grid.push_back(k.t);
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    std::vector<double> turns;
    for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
        const double a = grid[i], b = grid[i + 1], h = b - a;
        if (h <= 0.0) continue;
        const double sa = knot_speed(s, a + 1e-12 * h);
        const double sm = knot_speed(s, a + 0.5 * h);
        const double sb = knot_speed(s, b - 1e-12 * h);
        // speed(a + u h) = c0 + c1 u + c2 u^2 for u in [0, 1].
        const double c0 = sa, c2 = 2.0 * (sa + sb) - 4.0 * sm, c1 = sb - sa - c2;
        std::vector<double> roots;
        if (std::fabs(c2) < 1e-14 * (std::fabs(c1) + std::fabs(c0)) || c2 == 0.0) {
            if (c1 != 0.0) roots.push_back(-c0 / c1);
        } else {
            const double disc = c1 * c1 - 4.0 * c2 * c0;
            if (disc >= 0.0) {
                const double q = -0.5 * (c1 + std::copysign(std::sqrt(disc), c1));
                roots.push_back(q / c2);
                if (q != 0.0) roots.push_back(c0 / q);
            }
        }
        std::sort(roots.begin(), roots.end());
        for (double u : roots) {
            if (!(u > 0.0 && u < 1.0)) continue;
            const double t = a + u * h;
            if (t > 1e-9 && t < 1.0 - 1e-9) turns.push_back(t);
        }
    }
    return turns;
}

PreciseCrossing precise_crossing(PreciseContext& context, const PreciseSeparation& s, double from, double to,
                                 double value_from, double value_to, double threshold, double tolerance) {
    Root root = root_on_tracks(s, from, to, value_from - threshold, value_to - threshold, threshold);
    for (int step = 0; step < 12; ++step) {
        const double want = tolerance * std::fabs(root.at.speed);
        if (root.at.error <= want) break;
        if (!refine_where_wide(context, s, root.t, want)) break;
        root = root_on_tracks(s, from, to, separation_at(s, from).value - threshold,
                              separation_at(s, to).value - threshold, threshold);
    }
    return {root.t, std::fabs(root.at.speed) < stationary_speed};
}

double turn_against(PreciseContext& context, const PreciseSeparation& s, double turn, double threshold) {
    // A greatest separation when the speed falls through zero, a least one when it rises.
    const bool greatest = separation_at(s, std::max(0.0, turn - 1e-6)).speed >
                          separation_at(s, std::min(1.0, turn + 1e-6)).speed;
    const double sign = greatest ? 1.0 : -1.0;
    double best = turn;  // the instant of the most extreme separation the ephemeris gave
    double best_value = -1e300;
    for (int step = 0; step < 12; ++step) {
        const SeparationPlace at = separation_at(s, turn);
        // Beyond the threshold for certain, or short of it for certain, in either direction.
        if (sign * (at.value - threshold) - at.error > 0.0) return turn;
        if (sign * (at.value - threshold) + at.error < 0.0) return turn;
        for (BodyTrack* track : {s.first, s.second})
            if (track && !refine_track(context, *track, turn)) return turn;
        const double exact = sign * (separation_at(s, turn).value - threshold);
        if (exact > best_value) {
            best_value = exact;
            best = turn;
        }
        if (exact > 0.0) return turn;
        // Newton's step to where the speed on the refined tracks is zero.
        const double dt = 1e-5;
        const double accel = (separation_at(s, std::min(1.0, turn + dt)).speed -
                              separation_at(s, std::max(0.0, turn - dt)).speed) /
                             (std::min(1.0, turn + dt) - std::max(0.0, turn - dt));
        if (accel == 0.0) return best;
        const double next = std::clamp(turn - separation_at(s, turn).speed / accel, 0.0, 1.0);
        if (std::fabs(next - turn) < same_instant) return best;
        turn = next;
    }
    return best;
}

namespace {

double local_fraction(double p, float hours_from_greenwich, int16_t delta_t) {
    return p - static_cast<double>(delta_t) / seconds_per_day + static_cast<double>(hours_from_greenwich) / 24.0;
}

}  // namespace

double from_half_minute(double p, float hours_from_greenwich, int16_t delta_t) {
    const double minutes = local_fraction(p, hours_from_greenwich, delta_t) * 1440.0;
    return std::fabs(minutes - std::floor(minutes) - 0.5) / 1440.0;
}

LocalMinute precise_minute(double p, int day, float hours_from_greenwich, int16_t delta_t) {
    return local_minute_of(local_fraction(p, hours_from_greenwich, delta_t), day);
}

std::optional<double> precise_longitude(const DayWindow& window, const StageStateBlock& block, int body,
                                        const Phenomenon& entry) {
    if (!window.precise && mode_of_year_file(block.ephemeris_file_name) != EphemerisMode::precise) return std::nullopt;
    // The printed minute as a fraction of a day on the ephemeris's time scale.
    double x = static_cast<double>(entry.minute) / 1440.0 - static_cast<double>(block.hours_from_greenwich) / 24.0 +
               static_cast<double>(block.delta_t) / seconds_per_day;
    int day = entry.day;
    if (x < 0.0) {
        day = day - 1;
        x = x + 1.0;
    } else if (x > 1.0) {
        day = day + 1;
        x = x - 1.0;
    }
    double offset = 0;
    if ((block.chart_flags & chart_flag_sidereal) != 0) {
        const double from = sidereal_offset_of_day(day, block);
        offset = from + x * (sidereal_offset_of_day(day + 1, block) - from);
    }
    if (!window.precise) {
        // A place asked for outside the day's search (no tracks kept): the ephemeris's own.
        const std::optional<double> longitude = precise::body_longitude(body, start_of_day(day, block) + x);
        if (!longitude) return std::nullopt;
        return mod360(*longitude + offset);
    }
    PreciseContext& context = *window.precise;
    BodyTrack* track = body_track(context, block, window, body, day);
    if (!track) return std::nullopt;
    TrackPlace at = place_on_track(*track, x);
    // The arc minute printed is the one the ephemeris's place rounds to: where the curve's place
    // lies within its bound of a half minute, the ephemeris is asked.
    const double minutes = mod360(at.longitude + offset) * 60.0;
    const double from_half = std::fabs(minutes - std::floor(minutes) - 0.5) / 60.0;
    if (at.error >= from_half && refine_track(context, *track, x)) at = place_on_track(*track, x);
    return mod360(at.longitude + offset);
}

}  // namespace report
