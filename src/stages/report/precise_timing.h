#pragma once
// Precise mode of the search: every crossing that the daily samples bracket is timed again on
// the precise ephemeris, to under a second, and a day in which a separation turns (near a
// station) is searched as two pieces, so a day may hold two crossings of one threshold.
#include <optional>
#include <string>

#include "common/state_block.h"
#include "common/table.h"

namespace report {

// Under this relative speed a minute moves the separation by less than 0.01 arc second, less
// than the places themselves can be trusted to: the contact is stationary and no minute is
// printed for it.
inline constexpr double stationary_speed = 0.004;  // degrees a day

// Day d from its start (p = 0) to the start of day d + 1 (p = 1), on Terrestrial Time.
struct PreciseDayTiming {
    double start = 0;                 // Julian day TT of 0h of day d
    Table<double, 11> speed_at_start;  // degrees a day
    Table<double, 11> speed_at_end;
    bool sidereal = false;            // positions carry the sidereal offset of their instant
    double offset_at_start = 0;       // sidereal offsets of days d and d + 1, degrees
    double offset_at_end = 0;
};
// False, with the reason in failure, when the ephemeris cannot serve the day.
bool precise_day_timing(const StageStateBlock& block, bool sidereal, PreciseDayTiming& timing,
                        std::string& failure);

// A separation as the search forms it: the position of first minus that of second, a transiting
// body, or minus a fixed point (a natal point or cusp) when second is 0.
struct SeparationPair {
    int first = 0;
    int second = 0;
    float point = 0;
};

// The separation in degrees at fraction p of the day, whole turns added to lie within 180
// degrees of near.
double separation_at(const PreciseDayTiming& timing, const SeparationPair& pair, double p, double near);
double relative_speed_at(const PreciseDayTiming& timing, const SeparationPair& pair, double p);

// Where the separation turns within the day, when its speed has opposite signs at the two ends,
// with its value there (whole turns within 180 degrees of near).
struct TurningPoint {
    double p = 0;
    double value = 0;
};
std::optional<TurningPoint> turning_point(const PreciseDayTiming& timing, const SeparationPair& pair,
                                          double near);

struct PreciseCrossing {
    double p = 0;             // fraction of day d
    bool stationary = false;  // the relative speed there is below stationary_speed
};
// The instant within [from, to] at which the separation reaches threshold; value_from and
// value_to are the separations there as the search holds them (whole turns included), estimate
// the daily samples' own time of the crossing (outside [from, to] when there is none).
PreciseCrossing refined_crossing(const PreciseDayTiming& timing, const SeparationPair& pair,
                                 double from, double to, double value_from, double value_to,
                                 double threshold, double estimate);

// The longitude of transiting body b at fraction x of day n of the current year, sidereal when the
// chart is, in single precision and reduced to 0 ... 360; nothing in classic mode (a classic
// year file) or when the ephemeris cannot serve the instant.
std::optional<float> precise_longitude(const StageStateBlock& block, int body, int day, float x);

}  // namespace report
