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
    JulianInstant day{julian_day, julian_day - 2415020.0};
    return instant_of(day);
}

// Smallest difference of two longitudes in degrees, 0..180.
inline double angle_difference(double a, double b) {
    double d = a - b;
    while (d > 180.0) d -= 360.0;
    while (d < -180.0) d += 360.0;
    return d < 0 ? -d : d;
}
