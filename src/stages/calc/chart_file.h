#pragma once
// The chart file's record from the computed chart; the file itself is formats/chart_file.
#include <cstdint>

#include "astronomy/positions.h"
#include "common/table.h"
#include "formats/chart_file.h"
#include "formats/chart_file_layout.h"

struct NatalData;

// Everything the chart file holds, as the computation leaves it.
struct NatalChartValues {
    double sun = 0;   // apparent Sun, degrees
    double moon = 0;  // degrees
    PositionList positions;
    HeliocentricTable heliocentric;
    Table<float, 11> daily_motions;  // degrees per day, points 1..11
    Table<float, 12> cusps;
    double julian_day = 0;
    float local_sidereal_time = 0;  // hours
    float st0 = 0;                  // hours
    int16_t chart_carry_word = 0;
    double svp = 0;  // degrees; written only for a sidereal chart
    int16_t chart_flags = 0;
    // A precise chart's places and cusps as computed, in double (degrees); the single values
    // above are these rounded.
    Table<double, 16> precise_positions;
    Table<double, 12> precise_cusps;
};

// The record the chart file of these values holds: the birth data as read from the natal data
// file, the values rounded as the file keeps them, and for a precise chart its places at full
// precision.
ChartRecord chart_record_of(const NatalData& data, const NatalChartValues& chart);
