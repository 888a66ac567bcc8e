#pragma once
// The natal data file NAME.NAT (layout in formats/natal_file_layout.h): the birth data of one
// chart, written by job entry and read, checked, by the chart computation.
#include <array>
#include <cstdint>
#include <string>

#include "common/outcome.h"
#include "formats/natal_file_layout.h"

// Births lie in these years.
inline constexpr int first_birth_year = 1800;
inline constexpr int last_birth_year = 2100;

// Record 1 of the file. Texts hold their full width as read; the writer cuts or fills them.
struct NatalData {
    std::string name;               // 24 characters
    int16_t month = 0, day = 0, year = 0;
    float clock_time = 0;           // hours as entered on the 12-hour clock
    std::string am_pm = "AM";       // "AM", "PM", or another marker for a 24-hour time
    std::string zone_abbreviation;  // 4 characters, upper case
    float zone_hours = 0;           // positive west: added to the clock time gives Universal Time
    int16_t delta_t = 0;            // seconds
    int16_t house_system = 1;       // 1 to 8
    float latitude = 0;             // degrees, south as 360 minus the value
    float longitude = 0;            // degrees, west as 360 minus the value
    std::string place;              // 24 characters
    int16_t zodiac = 0;             // 1 sidereal, any other value tropical
    int16_t option_111 = 0;         // 0 to 3, into chart flag bits 9..10
    int16_t option_122 = 0;         // 0 or 1, into chart flag bit 12
    bool operator==(const NatalData&) const = default;
};

// The 128 bytes of the record, reserved bytes as the chart files of the system expect them.
std::array<uint8_t, natal_record_length> natal_data_record(const NatalData& data);
// Creates or replaces the file; false on any write error.
bool write_natal_data(const std::string& file_name, const NatalData& data);

// Record 1 of the file, checked: the date a date of the calendar in the birth years, the numbers
// in the ranges the chart can use, no control character (a byte below 32, or 127) in a text.
// Messages begin "The natal data file NAME" and name the field.
Outcome<NatalData> read_natal_data(const std::string& file_name);
// The bytes of a natal data file named by a path, to be copied into the working directory: read
// only when it is a regular file of exactly one record, and checked as the reader checks it.
Outcome<std::string> natal_data_at(const std::string& path);
