#pragma once
// The chart file: two records of 128 bytes. 16-bit and longer integers are little-endian words,
// least significant word first; "x100" and "x10000" fields hold floor(value x scale + 0.5),
// the product formed in double. A 16-bit angle field (0..360 x 100) above 32767 is stored as
// value - 65536, so its 16 bits read unsigned 0..36000.
#include <cstdint>
#include <string>

#include "calc/positions.h"
#include "common/table.h"

inline constexpr int chart_record_length = 128;

// Record 1.
namespace chart_record_1 {
inline constexpr int sun_x10000 = 0;              // 32-bit, apparent Sun (double value)
inline constexpr int moon_x10000 = 4;             // 32-bit, Moon (double value)
inline constexpr int positions_x100 = 8;          // slots 3..16, word of slot s at 8 + 2 (s - 3)
inline constexpr int zero_words = 36;             // 16 words of zero
inline constexpr int heliocentric_longitudes_x100 = 68;  // indices 1..9 (Earth, Mercury .. Pluto)
inline constexpr int heliocentric_latitudes_x100 = 86;   // indices 1..9, signed
inline constexpr int daily_motions_x100 = 104;    // points 1..11, signed, hundredths of a degree/day
inline constexpr int blanks = 126;                // two blanks
}  // namespace chart_record_1

// Record 2.
namespace chart_record_2 {
inline constexpr int cusps_x100 = 0;              // cusps 1..12
inline constexpr int name = 24;                   // 24 characters, blank-padded
inline constexpr int place = 48;                  // 24 characters, blank-padded
inline constexpr int julian_day_x10000 = 72;      // 48-bit, with the day fraction and delta T
inline constexpr int zero_48 = 78;
inline constexpr int zero_32 = 84;
inline constexpr int month = 88;
inline constexpr int day = 90;
inline constexpr int year = 92;
inline constexpr int clock_time_real4 = 94;       // hours as read, before AM/PM
inline constexpr int zone_hours_x100 = 98;        // signed, positive west
inline constexpr int zone_abbreviation = 100;     // 4 characters
inline constexpr int delta_t_seconds = 104;
inline constexpr int am_pm = 106;                 // 2 characters as read
inline constexpr int local_sidereal_time_real4 = 108;  // hours
inline constexpr int st0_real4 = 112;             // hours
inline constexpr int chart_carry_word = 116;
inline constexpr int longitude_x100 = 118;        // as read: east as is, west as 360 minus
inline constexpr int latitude_x100 = 120;         // as read: north as is, south as 360 minus
inline constexpr int svp_x10000 = 122;            // 32-bit; 0 for a tropical chart
inline constexpr int chart_flags = 126;
}  // namespace chart_record_2

// Chart flags word: bits 0..3 house system, bit 4 sidereal, bits 9..10 and 12 the two options.
inline constexpr int chart_flag_sidereal = 16;
int16_t chart_flags_word(int house_system, int zodiac, int option_111, int option_122);

// floor(value x scale + 0.5) in double; 0 for a value that is not finite.
int64_t scaled_half_up(double value, double scale);
// A 0..360 angle x 100 as the 16-bit word of the file.
uint16_t angle_word(float degrees);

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
// Writes both records; false on any open, write or close error.
bool write_chart_file(const std::string& name, const NatalData& data, const NatalChartValues& chart);
