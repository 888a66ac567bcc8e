#pragma once
// Small builders shared by the astronomy tests and the computation stage tests.
#include <string>

#include "astronomy/positions.h"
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

#include "common/binary_fields.h"
#include "common/record_text.h"
#include "formats/natal_data_file.h"

// Natal data that make a valid chart; a test changes what its case is about.
inline NatalData natal_case() {
    return {.name = "Ada Example", .month = 7, .day = 15, .year = 1950, .clock_time = 10.5f, .am_pm = "PM",
            .zone_abbreviation = "EST ", .zone_hours = 5, .delta_t = 29, .house_system = 2,
            .latitude = 40.75f,            // north
            .longitude = 360.0f - 73.98f,  // west
            .place = "New York", .zodiac = 0};
}

inline std::string padded(const std::string& text, std::size_t width) {
    std::string result = text.substr(0, width);
    result.resize(width, ' ');
    return result;
}

// Record 1 of a natal data file as job entry writes it.
inline std::string natal_record_bytes(const NatalData& c) {
    const auto r = natal_data_record(c);
    return std::string(r.begin(), r.end());
}
