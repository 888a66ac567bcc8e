#pragma once
// Julian day, time argument, obliquity, sidereal time, day-of-year and civil-day conversions.
#include <cstdint>
#include <string_view>

#include "common/table.h"

// The epoch of d0 and of the time argument T, 1900 January 0, 12h, as a Julian day.
inline constexpr double julian_day_1900 = 2415020.0;
// Days in a Julian century, and the factor T is formed with: its reciprocal to 14 digits, which
// is not the double nearest to 1 / 36525 (it lies four units of the last place below it).
inline constexpr double days_per_century = 36525.0;
inline constexpr double centuries_per_day = 2.7378507871321e-05;
inline constexpr int seconds_per_day = 86400;
// 1 / 86400 rounded to single: the factor that turns delta T seconds into days.
inline constexpr float days_per_second_s = 1.1574074e-05f;
static_assert(days_per_second_s == 1.0f / static_cast<float>(seconds_per_day));

struct JulianInstant {
    double julian_day = 0;      // JD, Ephemeris Time when delta T is given
    double days_since_1900 = 0; // d0: days from 1900 January 0, 12h
};

struct TimeArgument {
    double t = 0;         // Julian centuries from 1900 January 0, 12h
    double t_squared = 0;
};

struct Obliquity {
    float epsilon = 0;  // degrees
    float cos_epsilon = 0;
    float sin_epsilon = 0;
};

struct SiderealTime {
    float st0 = 0;   // hours, the Greenwich term
    float lst = 0;   // hours, local sidereal time
    float ramc = 0;  // degrees, right ascension of the meridian
};

struct MonthDay {
    int16_t month = 0;
    int16_t day = 0;
};

// zone_correction: hours that, added to the clock time, give Universal Time (positive west).
JulianInstant julian_day(int16_t year, int16_t month, int16_t day, float clock_hour,
                         float zone_correction, int16_t delta_t_seconds);
TimeArgument time_argument(double days_since_1900);
Obliquity mean_obliquity(double t);
// longitude_east: degrees east of Greenwich (a west longitude w as 360 - w or -w).
SiderealTime local_sidereal_time(double t, double t_squared, float clock_hour,
                                 float zone_correction, float longitude_east);

// Month lengths of a year whose leap-year addend is leap_year (0 or 1).
Table<int16_t, 12> month_lengths(int16_t leap_year);
MonthDay month_day_from_day_of_year(int16_t day_of_year_n, int16_t leap_year);
int16_t day_of_year(int16_t month, int16_t day, int16_t leap_year);
// "Jan.", "Feb.", ... "May ", "June", ... "Dec.": four characters each, for months 1 to 12.
std::string_view month_abbreviation(int month);
// A date of the proleptic Gregorian calendar.
struct CivilDate {
    int year = 0, month = 0, day = 0;
};
// Days since 1970 January 1 of a date, and back, by the zone library's civil-day arithmetic: a
// day past the end of its month counts on into the next.
int64_t days_from_civil(const CivilDate& date);
CivilDate civil_from_days(int64_t days);
// Gregorian rule: 1 for a leap year, else 0.
int16_t leap_year_of(int year);
// The length of month 1 to 12 of a year: 31, 28 + leap year, 31, ...
int month_length(int month, int year);
