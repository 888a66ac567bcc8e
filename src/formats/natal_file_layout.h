#pragma once
// The natal data file (.NAT): one 128-byte record with the birth data of a chart, written by job
// entry and read by the chart computation. Integers are 16-bit little-endian, reals the 4-byte
// real of the files, texts left-aligned and filled with blanks to their width.
inline constexpr int natal_record_length = 128;

namespace natal_record {
inline constexpr int name = 0;
inline constexpr int month = 24;
inline constexpr int day = 26;
inline constexpr int year = 28;
inline constexpr int clock_time_real4 = 30;   // hours on the 12-hour clock
inline constexpr int am_pm = 34;              // "AM" or "PM"
inline constexpr int zone_abbreviation = 36;  // upper case
inline constexpr int zone_hours_real4 = 40;   // positive west
inline constexpr int delta_t_seconds = 44;
inline constexpr int house_system = 46;       // 1..8
inline constexpr int latitude_real4 = 48;     // north as is, south as 360 minus the value
inline constexpr int longitude_real4 = 52;    // east as is, west as 360 minus the value
inline constexpr int place = 56;
inline constexpr int zodiac = 80;             // 1 sidereal, 0 tropical
inline constexpr int option_111 = 111;        // word, two bits into chart flag bits 9..10
inline constexpr int sidereal_mark = 121;     // 'Y' for a sidereal chart, a blank for a tropical one
inline constexpr int option_122 = 122;        // word, one bit into chart flag bit 12

// Text widths in characters.
inline constexpr int name_width = 24;
inline constexpr int am_pm_width = 2;
inline constexpr int zone_abbreviation_width = 4;
inline constexpr int place_width = 24;

// Reserved bytes: written as named here, read by no stage. Byte 127 gets no value of its own.
inline constexpr int reserved_blanks_width = 8;
inline constexpr int reserved_blanks_1 = 82;  // 8 blanks
inline constexpr int reserved_word_1 = 90;    // 0
inline constexpr int reserved_word_2 = 92;    // 0
inline constexpr int reserved_n_1 = 94;       // 'N'
inline constexpr int reserved_real4 = 95;     // the real 0
inline constexpr int reserved_code_0 = 99;    // the character of code 0
inline constexpr int reserved_n_2 = 100;      // 'N'
inline constexpr int reserved_n_3 = 101;      // 'N'
inline constexpr int reserved_n_4 = 102;      // 'N'
inline constexpr int reserved_blanks_2 = 103; // 8 blanks
inline constexpr int reserved_blank_1 = 113;  // ' '
inline constexpr int reserved_blank_2 = 114;  // ' '
inline constexpr int reserved_word_3 = 115;   // 0
inline constexpr int reserved_word_4 = 117;   // 0
inline constexpr int reserved_word_5 = 119;   // 0
inline constexpr int reserved_word_6 = 124;   // 0
inline constexpr int reserved_n_5 = 126;      // 'N'
}  // namespace natal_record
