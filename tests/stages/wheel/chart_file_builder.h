#pragma once
// Chart files from a few values, laid out as the chart writer lays them out: record 1 holds the
// longitudes and the daily motions, record 2 the cusps and the birth data.
#include <cstdint>
#include <string>
#include <vector>

#include "common/table.h"

struct ChartValues {
    double sun = 0, moon = 0;         // degrees
    Table<double, 16> points;         // degrees; entries 3 to 16 are written
    Table<int, 11> motion;            // hundredths of a degree per day
    Table<double, 12> cusps;          // degrees
    std::string name, place;
    int month = 1, day = 1, year = 1984;
    double clock_time = 12;           // hours as entered
    std::string am_pm = "PM";
    std::string zone = "EST";
    double zone_hours = 5;            // positive west
    int delta_t = 54;                 // seconds
    double sidereal_time = 0, second_sidereal = 0;  // hours
    double longitude = 0, latitude = 0;             // degrees as stored, 0 to 360
    double svp = 0;                   // degrees, 0 for a tropical chart
    int flags = 2;                    // house system in bits 0-3, 16 for sidereal
    int carry_word = 0;
    double julian_day = 2445866.6;
    std::vector<std::string> titles;  // written to TITLE.FIL when there are any
};

// Equal houses of 30 degrees from cusp 1 at first_cusp.
ChartValues chart_with_equal_houses(double first_cusp = 0);

// The two 128-byte records.
std::string chart_file_bytes(const ChartValues& values);

// Reads builder input: one item a line ("sun 83.95", "points 72.35 80.12 ...", "name Ann Lee",
// "title Astro Services"); '#' starts a comment line. Throws on an unknown item.
ChartValues parse_chart_values(const std::string& text);
