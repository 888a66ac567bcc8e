#pragma once
// Small builders shared by the calc tests.
#include <string>

#include "calc/positions.h"
#include "tests/support/work_dir.h"

// Copies the shipped planet tables into the current working directory.
inline void copy_planet_tables() {
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"}) {
        copy_into_work_dir(source_path(std::string("data/planets/") + name));
    }
}

inline Instant instant_at_julian_day(double julian_day) {
    JulianInstant day{julian_day, julian_day - julian_day_1900};
    return instant_of(day);
}

// Smallest difference of two longitudes in degrees, 0..180.
inline double angle_difference(double a, double b) {
    double d = a - b;
    while (d > 180.0) d -= 360.0;
    while (d < -180.0) d += 360.0;
    return d < 0 ? -d : d;
}

#include <cstdint>
#include <cstring>

#include "calc/natal_data.h"
#include "common/binary_fields.h"
#include "common/record_text.h"

// The natal data a test asks for; anything left as it is makes a valid chart.
struct NatalCase {
    std::string name = "Ada Example";
    int16_t month = 7, day = 15, year = 1950;
    float clock_time = 10.5f;
    std::string am_pm = "PM";
    std::string zone = "EST ";
    float zone_hours = 5;
    int16_t delta_t = 29;
    int16_t house_system = 2;
    float latitude = 40.75f;            // north
    float longitude = 360.0f - 73.98f;  // west
    std::string place = "New York";
    int16_t zodiac = 0;
};

inline std::string padded(const std::string& text, std::size_t width) {
    std::string result = text.substr(0, width);
    result.resize(width, ' ');
    return result;
}

// Record 1 of a natal data file as job entry writes it.
inline std::string natal_record_bytes(const NatalCase& c) {
    namespace f = natal_record;
    uint8_t r[natal_record_length];
    std::memset(r, 0, sizeof r);
    put_text_field(r + f::name, c.name, f::name_width);
    put_int16_le(r + f::month, c.month);
    put_int16_le(r + f::day, c.day);
    put_int16_le(r + f::year, c.year);
    double_to_real4(c.clock_time, r + f::clock_time_real4);
    put_text_field(r + f::am_pm, c.am_pm, f::am_pm_width);
    put_text_field(r + f::zone_abbreviation, c.zone, f::zone_abbreviation_width);
    double_to_real4(c.zone_hours, r + f::zone_hours_real4);
    put_int16_le(r + f::delta_t_seconds, c.delta_t);
    put_int16_le(r + f::house_system, c.house_system);
    double_to_real4(c.latitude, r + f::latitude_real4);
    double_to_real4(c.longitude, r + f::longitude_real4);
    put_text_field(r + f::place, c.place, f::place_width);
    put_int16_le(r + f::zodiac, c.zodiac);
    put_text_field(r + f::reserved_blanks_1, "", f::reserved_blanks_width);
    return std::string(reinterpret_cast<const char*>(r), sizeof r);
}
