#pragma once
// Writing the chart file; its layout and field encodings are in formats/chart_file_layout.h.
#include <cstdint>
#include <string>

#include "calc/positions.h"
#include "formats/chart_file_layout.h"
#include "common/table.h"

struct NatalData;

// Everything the chart file holds.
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
};

void build_chart_records(const NatalData& data, const NatalChartValues& chart, uint8_t* record_1,
                         uint8_t* record_2);
// Writes both records, and for a precise chart the two records of full-precision places; false on
// any open, write or close error.
bool write_chart_file(const std::string& name, const NatalData& data, const NatalChartValues& chart);
