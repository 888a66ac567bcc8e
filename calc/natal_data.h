#pragma once
// Reading the natal data file; its layout is in formats/natal_file_layout.h.
#include <cstdint>
#include <string>

#include "formats/file_names.h"
#include "formats/natal_file_layout.h"

struct NatalData {
    std::string name;  // 24 characters as in the file
    int16_t month = 0;
    int16_t day = 0;
    int16_t year = 0;
    float clock_time = 0;  // hours as read
    std::string am_pm;     // 2 characters as read
    std::string zone_abbreviation;  // 4 characters
    float zone_hours = 0;  // added to the clock time gives Universal Time
    int16_t delta_t = 0;   // seconds
    int16_t house_system = 0;
    float latitude = 0;
    float longitude = 0;
    std::string place;  // 24 characters
    int16_t zodiac = 0;
    int16_t option_111 = 0;
    int16_t option_122 = 0;
};

// Reads and checks record 1; false with a message naming the file when it is missing, short or
// holds values the chart cannot use.
bool read_natal_data(const std::string& name, NatalData& data, std::string& failure);
// The clock hour on the 24-hour clock: "AM" with h >= 12 takes 12 off, "PM" with h < 12 adds 12.
float clock_hour_of(float clock_time, const std::string& am_pm);
