#pragma once
// The chart file (layout in formats/chart_file_layout.h): one record of what it holds, its writer
// and its checked reader. Records 1 and 2 always; a chart of the precise mode adds its places at
// full precision in records 3 and 4.
#include <cstdint>
#include <optional>
#include <string>

#include "common/outcome.h"
#include "common/state_block.h"
#include "common/table.h"

struct ChartRecord {
    double sun_longitude = 0;   // degrees, to 1/10000
    double moon_longitude = 0;  // degrees, to 1/10000
    Table<float, 16> longitudes;       // degrees; points 1 and 2 are the Sun and Moon as single
    Table<float, 9> heliocentric_longitudes;  // degrees, Earth, Mercury .. Pluto
    Table<float, 9> heliocentric_latitudes;   // degrees, signed
    Table<int16_t, 11> daily_motion;   // hundredths of a degree per day, negative when retrograde
    Table<float, 13> cusps;            // degrees; cusp 13 repeats cusp 1 and closes house 12
    std::string name;                  // 24 characters as stored
    std::string place;                 // 24 characters as stored
    double julian_day = 0;             // to 1/10000 of a day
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
    double svp = 0;                    // degrees; 0 for a tropical chart
    int16_t flags = 0;                 // bits 0-3 house system, bit 4 sidereal, bit 11 precise

    // A precise chart's places at full precision, when its file holds them.
    struct FullPrecision {
        Table<double, 16> longitudes;  // degrees
        Table<double, 12> cusps;       // degrees
        bool operator==(const FullPrecision&) const = default;
    };
    std::optional<FullPrecision> full_precision;

    bool operator==(const ChartRecord&) const = default;
};

// The bytes of the file: records 1 and 2, and records 3 and 4 when the record carries its
// places at full precision. Texts are cut or blank-filled to their widths; a 16-bit angle out of
// 0..655.35 degrees is written as 0, a signed x100 field is held to -32768..32767.
std::string encoded_chart_file(const ChartRecord& chart);
// Message: "Chart file NAME cannot be written".
Outcome<Done> write_chart_file(const std::string& name, const ChartRecord& chart);

// Messages: "Chart file NAME not found", "... cannot be read", "... is shorter than two records",
// and "Chart file NAME is damaged: " with the field that holds what its writer never puts there
// (an angle beyond 360 degrees, a date no calendar holds, zone hours beyond 24, a sidereal time
// beyond 24 hours, a house system other than 1 to 8, flag bits the writer never sets, a control
// character in a text, a place at full precision that is not an angle).
Outcome<ChartRecord> read_chart_file(const std::string& name);
// The checks of read_chart_file on the record as read: a failure says what is wrong with it.
Outcome<Done> check_chart_record(const ChartRecord& chart);
// The natal fields of the block from records 1 and 2, the name as stored; delta T stays.
void put_chart_in_block(const ChartRecord& chart, StageStateBlock& block);
