#include "stages/report/precise_timing.h"

#include <algorithm>
#include <cmath>

#include "common/angles.h"
#include "common/calendar.h"
#include "formats/chart_file_layout.h"
#include "formats/ephemeris_mode.h"
#include "precise/root_finding.h"
#include "precise/swiss_ephemeris.h"
#include "stages/report/ephemeris_window.h"
#include "formats/file_names.h"

namespace report {

namespace {

constexpr double one_tenth_second = 0.1 / seconds_per_day;  // days
constexpr double secant_step = 0.5 / 1440.0;       // days

double within_half_turn(double x, double near) {
    return x - 360.0 * std::floor((x - near) / 360.0 + 0.5);
}

// The day was served at its two ends, so the instants between are too.
double longitude_at(const PreciseDayTiming& timing, int body, double p) {
    double longitude = 0;
    precise::body_longitude(body, timing.start + p, longitude);
    return longitude;
}

double speed_at(const PreciseDayTiming& timing, int body, double p) {
    double longitude = 0, speed = 0;
    precise::body_longitude(body, timing.start + p, longitude, speed);
    return speed;
}

}  // namespace

bool precise_day_timing(const StageStateBlock& block, bool sidereal, PreciseDayTiming& timing,
                        std::string& failure) {
    const CalendarDate date = date_of_day(block.current_day, block);
    timing.start = julian_day(date.year, date.month, date.day, 0.0f, 0.0f, 0).julian_day;
    for (int body = 1; body <= 11; ++body) {
        double longitude = 0;
        if (!precise::body_longitude(body, timing.start, longitude, timing.speed_at_start[body]) ||
            !precise::body_longitude(body, timing.start + 1.0, longitude, timing.speed_at_end[body])) {
            failure = "The Swiss Ephemeris files in " + precise::ephemeris_folder() +
                      " cannot serve the day.";
            return false;
        }
    }
    timing.sidereal = sidereal;
    if (sidereal) {
        timing.offset_at_start = sidereal_offset_of_day(block.current_day, block);
        timing.offset_at_end = sidereal_offset_of_day(block.current_day + 1, block);
    }
    return true;
}

double separation_at(const PreciseDayTiming& timing, const SeparationPair& pair, double p, double near) {
    double value = longitude_at(timing, pair.first, p);
    if (pair.second != 0) {
        value -= longitude_at(timing, pair.second, p);
    } else {
        if (timing.sidereal)
            value += timing.offset_at_start + p * (timing.offset_at_end - timing.offset_at_start);
        value -= static_cast<double>(pair.point);
    }
    return within_half_turn(value, near);
}

double relative_speed_at(const PreciseDayTiming& timing, const SeparationPair& pair, double p) {
    return speed_at(timing, pair.first, p) - (pair.second != 0 ? speed_at(timing, pair.second, p) : 0.0);
}

std::optional<TurningPoint> turning_point(const PreciseDayTiming& timing, const SeparationPair& pair,
                                          double near) {
    auto ends = [&](const Table<double, 11>& speed) {
        return speed[pair.first] - (pair.second != 0 ? speed[pair.second] : 0.0);
    };
    const double at_start = ends(timing.speed_at_start);
    const double at_end = ends(timing.speed_at_end);
    if ((at_start < 0.0) == (at_end < 0.0) || at_start == 0.0 || at_end == 0.0) return std::nullopt;
    const double p = precise::bracketed_root(
        [&](double x) { return relative_speed_at(timing, pair, x); }, 0.0, 1.0, at_start, at_end,
        one_tenth_second);
    return TurningPoint{p, separation_at(timing, pair, p, near)};
}

PreciseCrossing refined_crossing(const PreciseDayTiming& timing, const SeparationPair& pair,
                                 double from, double to, double value_from, double value_to,
                                 double threshold, double estimate) {
    // Whole turns follow the search's own values, interpolated over the bracket.
    auto offset_from_threshold = [&](double p) {
        const double near = to > from ? value_from + (value_to - value_from) * (p - from) / (to - from)
                                      : value_from;
        return separation_at(timing, pair, p, near) - threshold;
    };
    PreciseCrossing crossing;
    // The daily samples' own estimate is good to a fraction of a minute, so the secant method
    // from it settles in two or three steps; bracketing over the whole piece is the fallback.
    std::optional<double> root;
    if (estimate >= from && estimate <= to) {
        root = precise::secant_root(offset_from_threshold, estimate,
                                    estimate + (estimate + secant_step <= to ? secant_step : -secant_step),
                                    from, to, one_tenth_second);
    }
    if (root) {
        crossing.p = *root;
    } else {
        crossing.p = precise::bracketed_root(offset_from_threshold, from, to, offset_from_threshold(from),
                                             offset_from_threshold(to), one_tenth_second);
    }
    crossing.stationary = std::fabs(relative_speed_at(timing, pair, crossing.p)) < stationary_speed;
    return crossing;
}

std::optional<float> precise_longitude(const StageStateBlock& block, int body, int day, float x) {
    if (mode_of_year_file(block.ephemeris_file_name) != EphemerisMode::precise) return std::nullopt;
    const CalendarDate date = date_of_day(day, block);
    const double start = julian_day(date.year, date.month, date.day, 0.0f, 0.0f, 0).julian_day;
    double longitude = 0;
    if (!precise::body_longitude(body, start + static_cast<double>(x), longitude)) return std::nullopt;
    if ((block.chart_flags & chart_flag_sidereal) != 0) {
        const double from = sidereal_offset_of_day(day, block);
        const double to = sidereal_offset_of_day(day + 1, block);
        longitude += from + static_cast<double>(x) * (to - from);
    }
    float single = static_cast<float>(mod360(longitude));
    if (single >= 360.0f) single = 0.0f;
    return single;
}

}  // namespace report
