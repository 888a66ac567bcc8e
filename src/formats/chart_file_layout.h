#pragma once
// The chart file (.CHT): two records of 128 bytes, written by the chart computation and read by
// the job interpreter and the wheel. 16-bit and longer integers are little-endian, least
// significant word first. A "x100" or "x10000" field holds floor(value x scale + 0.5), the
// product formed in double. A 16-bit angle field (0..360 x 100) reads unsigned 0..36000; as a
// signed word a value above 32767 shows as value - 65536.
#include <cstdint>

inline constexpr int chart_record_length = 128;

// Record 1.
namespace chart_record_1 {
inline constexpr int sun_x10000 = 0;              // 32-bit, apparent Sun (double value)
inline constexpr int moon_x10000 = 4;             // 32-bit, Moon (double value)
inline constexpr int positions_x100 = 8;          // one angle word for each of slots 3..16
inline constexpr int zero_words = 36;             // 16 words of zero
inline constexpr int heliocentric_longitudes_x100 = 68;  // angle words, indices 1..9 (Earth, Mercury .. Pluto)
inline constexpr int heliocentric_latitudes_x100 = 86;   // signed words, indices 1..9
inline constexpr int daily_motions_x100 = 104;    // signed words, points 1..11, hundredths of a degree/day
inline constexpr int blanks = 126;                // two blanks

// Slots 1 and 2, the Sun and Moon, are the two 32-bit fields.
inline constexpr int first_position_slot = 3;
inline constexpr int last_position_slot = 16;
inline constexpr int heliocentric_count = 9;
inline constexpr int daily_motion_count = 11;

constexpr int position_word(int slot) { return positions_x100 + 2 * (slot - first_position_slot); }
constexpr int heliocentric_longitude_word(int k) { return heliocentric_longitudes_x100 + 2 * (k - 1); }
constexpr int heliocentric_latitude_word(int k) { return heliocentric_latitudes_x100 + 2 * (k - 1); }
constexpr int daily_motion_word(int point) { return daily_motions_x100 + 2 * (point - 1); }
}  // namespace chart_record_1

// Record 2.
namespace chart_record_2 {
inline constexpr int cusps_x100 = 0;              // angle words, cusps 1..12
inline constexpr int name = 24;
inline constexpr int place = 48;
inline constexpr int julian_day_x10000 = 72;      // 48-bit, with the day fraction and delta T
inline constexpr int zero_48 = 78;
inline constexpr int zero_32 = 84;
inline constexpr int month = 88;
inline constexpr int day = 90;
inline constexpr int year = 92;
inline constexpr int clock_time_real4 = 94;       // hours as read, before AM/PM
inline constexpr int zone_hours_x100 = 98;        // signed, positive west
inline constexpr int zone_abbreviation = 100;
inline constexpr int delta_t_seconds = 104;
inline constexpr int am_pm = 106;                 // as read
inline constexpr int local_sidereal_time_real4 = 108;  // hours
inline constexpr int st0_real4 = 112;             // hours
inline constexpr int chart_carry_word = 116;
inline constexpr int longitude_x100 = 118;        // angle word as read: east as is, west as 360 minus
inline constexpr int latitude_x100 = 120;         // angle word as read: north as is, south as 360 minus
inline constexpr int svp_x10000 = 122;            // 32-bit; 0 for a tropical chart
inline constexpr int chart_flags = 126;

// Text widths in characters, blank-filled.
inline constexpr int name_width = 24;
inline constexpr int place_width = 24;
inline constexpr int zone_abbreviation_width = 4;
inline constexpr int am_pm_width = 2;

inline constexpr int cusp_count = 12;
constexpr int cusp_word(int cusp) { return cusps_x100 + 2 * (cusp - 1); }
}  // namespace chart_record_2

// Records 3 and 4, only in a chart computed in precise mode (bit 11 of the flags word): the places
// at full precision, for the report, as IEEE doubles of 8 bytes, least significant byte first.
// Record 3 holds slots 1..16 (the double Sun and Moon in slots 1 and 2), record 4 cusps 1..12 and
// 32 zero bytes. Readers of the first two records are not affected.
namespace chart_record_precise {
inline constexpr int first_record = 3;
inline constexpr int record_count = 2;
constexpr int position_field(int slot) { return 8 * (slot - 1); }  // in record 3
constexpr int cusp_field(int cusp) { return 8 * (cusp - 1); }      // in record 4
}  // namespace chart_record_precise

// Chart flags word: bits 0..3 house system, bit 4 sidereal, bits 9..10 and 12 the two options,
// bit 11 a chart whose positions come from the precise ephemeris.
inline constexpr int chart_flag_house_system_mask = 15;
inline constexpr int chart_flag_sidereal = 16;
inline constexpr int chart_flag_precise = 2048;
// The natal data's two-bit and one-bit chart options (its words at bytes 111 and 122).
inline constexpr int chart_flag_two_bit_option_shift = 9;
inline constexpr int chart_flag_one_bit_option_shift = 12;
int16_t chart_flags_word(int house_system, int zodiac, int option_111, int option_122);

// Writing. floor(value x scale + 0.5) in double; 0 for a value that is not finite.
int64_t scaled_half_up(double value, double scale);
// A 0..360 angle x 100 as the 16-bit word of the file; 0 when out of the word's range.
uint16_t angle_word(float degrees);
void put_angle_x100(uint8_t* p, float degrees);
// x 100 as a signed word, held to -32768..32767.
int16_t signed_x100(double value);
void put_signed_x100(uint8_t* p, double value);
void put_x10000_32(uint8_t* p, double value);  // the low 32 bits of the scaled value
void put_x10000_48(uint8_t* p, double value);

// Reading. The quotients are formed as written: single for the 16-bit fields, double for the
// 32- and 48-bit ones.
float angle_x100_at(const uint8_t* p);   // unsigned word / 100
float signed_x100_at(const uint8_t* p);  // signed word / 100
double x10000_32_at(const uint8_t* p);   // unsigned 32 bits / 10000
double x10000_48_at(const uint8_t* p);   // unsigned 48 bits / 10000
