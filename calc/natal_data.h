#pragma once
// Record 1 of the natal data file (128 bytes): the fields the chart computation reads.
#include <cstdint>
#include <string>

inline constexpr int natal_record_length = 128;

namespace natal_record {
inline constexpr int name = 0;                // 24 characters
inline constexpr int month = 24;
inline constexpr int day = 26;
inline constexpr int year = 28;
inline constexpr int clock_time_real4 = 30;   // hours on the 12-hour clock
inline constexpr int am_pm = 34;              // 2 characters
inline constexpr int zone_abbreviation = 36;  // 4 characters
inline constexpr int zone_hours_real4 = 40;   // positive west
inline constexpr int delta_t_seconds = 44;
inline constexpr int house_system = 46;       // 1..8
inline constexpr int latitude_real4 = 48;     // north as is, south as 360 minus the value
inline constexpr int longitude_real4 = 52;    // east as is, west as 360 minus the value
inline constexpr int place = 56;              // 24 characters
inline constexpr int zodiac = 80;             // 1 sidereal
inline constexpr int option_111 = 111;        // two bits, into chart flag bits 9..10
inline constexpr int option_122 = 122;        // one bit, into chart flag bit 12
}  // namespace natal_record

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

// The natal data file that belongs to a chart file: its extension (the last four characters)
// replaced by ".NAT". Empty when the chart file name is too short to have one.
std::string natal_file_name_of(const std::string& chart_file_name);
// Reads and checks record 1; false with a message naming the file when it is missing, short or
// holds values the chart cannot use.
bool read_natal_data(const std::string& name, NatalData& data, std::string& failure);
// The clock hour on the 24-hour clock: "AM" with h >= 12 takes 12 off, "PM" with h < 12 adds 12.
float clock_hour_of(float clock_time, const std::string& am_pm);
