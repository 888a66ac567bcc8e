#pragma once
// The chart data of the wheel: the chart file as the wheel stage reads it, the title lines, the
// chart points with their motion marks and shown flags, and the copy into the stage state block.
#include <cstdint>
#include <optional>
#include <string>

#include "common/state_block.h"
#include "common/table.h"

namespace wheel {

inline constexpr const char* title_file_name = "TITLE.FIL";
inline constexpr std::size_t title_width = 24;

struct WheelChart {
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
    int16_t flags = 0;                 // bits 0-3 house system, bit 4 sidereal
};

struct ChartFileRead {
    std::optional<WheelChart> chart;
    std::string problem;  // why there is no chart, for the console
};

// Opens the chart file (128-byte records), reads records 1 and 2 and closes it.
ChartFileRead read_chart_file(const std::string& name);

// Title lines 1 to 3 of TITLE.FIL, each cut to 24 characters; empty when the file or the line
// is missing.
Table<std::string, 3> load_title_lines();

struct ChartPoint {
    std::string code;      // 2 characters
    float longitude = 0;   // degrees
    char retrograde = ' '; // 'R' or a blank
    bool shown = false;    // printed in the wheel
};

int house_system_of(int16_t flags);  // 1 to 8, or 0 when the flags hold no known system
bool is_sidereal(int16_t flags);
// The heading of the wheel page: "Koch Houses" ... "Equal Houses" ... "Porphyry Houses", and
// "Unknown Houses" for a number that names no system.
std::string house_system_heading(int system);

Table<ChartPoint, 16> chart_points(const WheelChart& chart);
// The name and place for printing: "Name not given" and "Place not given" when blank.
std::string printed_name(const WheelChart& chart);
std::string printed_place(const WheelChart& chart);

// The chart values into the natal fields of the block, delta T into its delta T field.
void copy_chart_into_block(const WheelChart& chart, StageStateBlock& block);

// Text with blanks removed at both ends.
std::string trimmed(const std::string& text);

}  // namespace wheel
