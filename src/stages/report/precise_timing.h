#pragma once
// Precise mode of the report: the bodies' places between the 0h samples of the precise year file,
// in double. A body's track through one day is the cubic Hermite curve through knots where the
// ephemeris gave its place and speed: the day's two samples of the year file to begin with, then
// every place asked of the library since, so that no place is asked twice. Each stretch between
// two knots carries a bound on how far the curve can lie from the ephemeris; the library is asked
// only where that bound is too wide for what is wanted there: a crossing's time to a tenth of a
// second, whether a separation that turns reaches an aspect, a printed place's arc minute.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/state_block.h"
#include "common/table.h"
#include "formats/precise_year_record.h"
#include "stages/report/ephemeris_window.h"
#include "stages/report/local_minute.h"

namespace report {

struct Phenomenon;

// Under this relative speed a minute moves the separation by less than 0.01 arc second, less
// than the places themselves can be trusted to: the contact is stationary and no minute is
// printed for it.
inline constexpr double stationary_speed = 0.004;  // degrees a day
// A crossing is timed until its time is known to this.
inline constexpr double crossing_tolerance = 0.1 / 86400.0;  // days

struct TrackKnot {
    double t = 0;          // fraction of the day from 0h TT
    double longitude = 0;  // degrees, continuous through the day (not reduced)
    double speed = 0;      // degrees a day
};

// Body b (1 to 11) on day n of a year: the curve through its knots, and, away from the Sun, the
// curve of degree 7 through the samples of days n - 1 to n + 2, closer still to the ephemeris
// between the day's own two samples while no knot is near.
struct BodyTrack {
    int year = 0;
    int day = 0;
    int body = 0;
    double start = 0;        // Julian day TT of 0h of the day
    bool near_sun = false;   // within 3 degrees of the Sun at either end of the day
    std::vector<TrackKnot> knots;  // by time, the first at 0 and the last at 1
    bool four_days = false;        // the curve through four days' samples is there
    std::array<double, 8> four_day_curve{};  // its divided differences on the nodes -1, 0, 1, 2
};

struct TrackPlace {
    double longitude = 0;  // degrees, continuous with the knots
    double speed = 0;      // degrees a day
    double error = 0;      // bound on the distance from the ephemeris's place, degrees
};
// The place at fraction t of the day (0 <= t <= 1), from whichever curve has the narrower bound there.
TrackPlace place_on_track(const BodyTrack& track, double t);
// The same from the knots' curve alone, whose speed is a quadratic between two knots.
TrackPlace place_on_knots(const BodyTrack& track, double t);

// What the precise search keeps while the report stage runs.
struct PreciseContext {
    // The chart's natal points 1 to 16 and cusps 1 to 13 at full precision (degrees), and as the
    // current day's search uses them (with the precession correction when the job asks for it).
    Table<double, 16> natal_positions;
    Table<double, 13> natal_cusps;
    Table<double, 16> working_positions;
    Table<double, 13> working_cusps;
    // A sidereal chart: the sidereal offsets at the two ends of the day searched.
    bool sidereal = false;
    double offset_at_start = 0;
    double offset_at_end = 0;
    std::deque<BodyTrack> tracks;  // a deque: a track made later leaves the others where they are
    // The year file's samples of the days the tracks use, decoded once.
    struct DaySamples {
        int year = 0, day = 0;
        bool present = false;
        PreciseDay samples;
    };
    std::deque<DaySamples> days;
    // The first instant the ephemeris could not serve: the root finders ask inside their own
    // loops, which cannot stop there, so the day's search ends with it instead.
    std::optional<Failure> unserved;
};

// The natal points at full precision from the chart file of a job with a chart (the block's
// single values when the file holds none), or the reader's message when the chart cannot be read.
Outcome<PreciseContext> open_precise_context(const StageStateBlock& block);
// Before the current day is searched: its working natal points, its sidereal offsets, and the
// tracks of days before the day before dropped.
void start_precise_day(PreciseContext& context, const StageStateBlock& block);

// The track of a body on day n of the current year, made from the samples of the year file the
// window holds when it is not there yet. Nothing when the year file lacks the day.
BodyTrack* body_track(PreciseContext& context, const StageStateBlock& block, const DayWindow& window,
                      int body, int day);
// Asks the ephemeris for the body's place at fraction t of the track's day and adds it as a knot
// (nothing is asked when a knot stands there already). False when it cannot serve the instant.
bool refine_track(PreciseContext& context, BodyTrack& track, double t);

// A separation as the search forms it over one day: the place of first minus that of second, or,
// without a second, minus a fixed point (then the sidereal offset moves with the day).
struct PreciseSeparation {
    BodyTrack* first = nullptr;
    BodyTrack* second = nullptr;
    double at_start = 0;         // its value at 0h, whole turns as the search counts them
    double offset_change = 0;    // a fixed point in a sidereal chart: the offset's change over the day
};
struct SeparationPlace {
    double value = 0;  // degrees
    double speed = 0;  // degrees a day
    double error = 0;  // bound, degrees
};
SeparationPlace separation_at(const PreciseSeparation& s, double t);
// Where the separation's speed on the tracks changes sign within the day, in order.
std::vector<double> turning_points(const PreciseSeparation& s);

// The fraction of the day in [from, to] at which the separation reaches threshold, timed to a
// tenth of a second (or the tolerance, days) on the ephemeris, and whether it moves there slower
// than stationary_speed.
// The separation's values at the two ends (value_from, value_to) lie on either side of it.
struct PreciseCrossing {
    double p = 0;
    bool stationary = false;
};
PreciseCrossing precise_crossing(PreciseContext& context, const PreciseSeparation& s, double from, double to,
                                 double value_from, double value_to, double threshold,
                                 double tolerance = crossing_tolerance);
// A turning point near a threshold: refined on the ephemeris until it is sure on which side of
// the threshold the separation turns. The result is where the separation turns (an instant the
// ephemeris gave, on the far side of the threshold, when the separation reaches it).
double turn_against(PreciseContext& context, const PreciseSeparation& s, double turn, double threshold);

// The local day and minute of fraction p of day d, in double: the report's time zone hours
// (positive east) and delta T as the block holds them.
LocalMinute precise_minute(double p, int day, float hours_from_greenwich, int16_t delta_t);
// How far fraction p of a day lies from the nearest half minute of local time, days: a crossing's
// minute is certain once its time is known to better than this.
double from_half_minute(double p, float hours_from_greenwich, int16_t delta_t);

// The place of a transiting body at the printed minute of a phenomenon, in degrees 0 to 360,
// sidereal when the chart is: close enough to the ephemeris's place that rounding it to the arc
// minute gives the ephemeris's own arc minute; without the day's tracks in the window, the
// ephemeris's place itself. Nothing in classic mode.
std::optional<double> precise_longitude(const DayWindow& window, const StageStateBlock& block, int body,
                                        const Phenomenon& entry);

}  // namespace report
