#pragma once
// Reading a chart file (layout in formats/chart_file_layout.h): records 1 and 2, and for a chart
// of the precise mode its places at full precision in records 3 and 4 when they are there.
#include <cstdint>
#include <optional>
#include <string>

#include "common/outcome.h"
#include "common/state_block.h"
#include "common/table.h"

struct ChartRecord {
    double sun_longitude = 0;   // degrees
    double moon_longitude = 0;  // degrees
    Table<float, 16> longitudes;       // degrees; points 1 and 2 are the Sun and Moon as single
    Table<int16_t, 11> daily_motion;   // hundredths of a degree per day, negative when retrograde
    Table<float, 13> cusps;            // degrees; cusp 13 repeats cusp 1 and closes house 12
    std::string name;                  // 24 characters as stored
    std::string place;                 // 24 characters as stored
    double julian_day = 0;
    int16_t month = 0, day = 0, year = 0;
    float clock_time = 0;              // hours as entered
    int16_t zone_hundredths = 0;       // hours from Greenwich x 100, positive west
    std::string zone_abbreviation;     // 4 characters
    int16_t delta_t = 0;               // seconds
    std::string am_pm;                 // 2 characters
    float sidereal_time = 0;           // hours
    float second_sidereal = 0;         // hours
    int16_t carry_word = 0;
    float geo_longitude = 0;           // degrees 0 to 360, above 180 west
    float geo_latitude = 0;            // degrees 0 to 360, above 90 south
    double svp = 0;                    // degrees
    int16_t flags = 0;                 // bits 0-3 house system, bit 4 sidereal, bit 11 precise

    // A precise chart's places at full precision, when its file holds them.
    struct FullPrecision {
        Table<double, 16> longitudes;  // degrees
        Table<double, 12> cusps;       // degrees
    };
    std::optional<FullPrecision> full_precision;
};

// Messages: "Chart file NAME not found", "... cannot be read", "... is shorter than two records".
Outcome<ChartRecord> read_chart_file(const std::string& name);
// The natal fields of the block from records 1 and 2, the name as stored; delta T stays.
void put_chart_in_block(const ChartRecord& chart, StageStateBlock& block);
