#pragma once
// Writing the natal data file; its layout is in formats/natal_file_layout.h.
#include <array>
#include <cstdint>
#include <string>

#include "formats/natal_file_layout.h"

struct BirthData {
    std::string name;               // at most 24 characters
    int16_t month = 0, day = 0, year = 0;
    float clock_hours = 0;          // as entered on the 12-hour clock
    std::string am_pm = "AM";
    std::string zone_abbreviation;  // 4 characters, upper case
    float zone_hours_west = 0;
    int16_t delta_t_seconds = 0;
    int16_t house_system = 1;       // 1 to 8
    float latitude = 0;             // degrees, south as 360 minus the value
    float longitude = 0;            // degrees, west as 360 minus the value
    std::string place;              // at most 24 characters
    int16_t zodiac = 0;             // 1 sidereal, 0 tropical
};

inline constexpr int birth_record_length = natal_record_length;
std::array<uint8_t, birth_record_length> birth_record(const BirthData& data);
// Creates or replaces the file; false on any write error.
bool write_natal_file(const std::string& file_name, const BirthData& data);
