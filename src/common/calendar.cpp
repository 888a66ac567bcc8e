/*
 * Turns a date and clock time into astronomical time quantities, and converts between dates and
 * day counts. julian_day gives the days from 1900 that time_argument scales to centuries, the
 * input of mean_obliquity and local_sidereal_time. The day-of-year functions walk one month table,
 * while the civil-day pair leaves the calendar rules to cctz.
 */
#include "common/calendar.h"

#include <cmath>

#include <cctz/civil_time.h>

#include "common/angles.h"

JulianInstant julian_day(int16_t year, int16_t month, int16_t day, float clock_hour,
                         float zone_correction, int16_t delta_t_seconds) {
    float y = static_cast<float>(year);
    // January and February count as months 13 and 14 of the year before, so the leap day ends the
    // counted year.
    if (month < 3) y = y - 1.0f;
    const float a = y + 4712.0f;
    float m = static_cast<float>(month + 1);
    if (m < 4.0f) m = m + 12.0f;

    JulianInstant r;
    // For 2000 January 1 at 0h: floor(6711 * 365.25) = 2451192, floor(14 * 30.6) = 428 and 1 -
    // 63.5 give 2451557.5; the century step below takes off 15 - 2, leaving 2451544.5.
    r.julian_day = std::floor(static_cast<double>(a) * 365.25) +
                   std::floor(static_cast<double>(m) * 30.6) + (day - 63.5);
    r.days_since_1900 = r.julian_day - julian_day_1900;

    const float fraction = (clock_hour + zone_correction) / 24.0f +
                           static_cast<float>(delta_t_seconds) * days_per_second_s;
    r.julian_day += static_cast<double>(fraction);
    // Adding the fraction to the smaller count directly keeps more of its low bits than
    // subtracting the epoch afterwards would.
    r.days_since_1900 += static_cast<double>(fraction);

    const float abs_y = std::fabs(y);
    const float sign_y = (y > 0) ? 1.0f : (y < 0 ? -1.0f : 0.0f);
    const float b = (std::floor(abs_y / 100.0f) - std::floor(abs_y / 400.0f)) * sign_y;
    r.julian_day = r.julian_day - static_cast<double>(b) + 2.0;
    r.days_since_1900 = r.days_since_1900 - static_cast<double>(b) + 2.0;

    // Flooring the magnitude gives b = -1 for y = -100, where floor division gives 0; one day less
    // makes the two agree.
    if (y < 0 && std::fmod(y, 100.0f) == 0.0f && std::fmod(y, 400.0f) != 0.0f) {
        r.julian_day -= 1.0;
        r.days_since_1900 -= 1.0;
    }
    return r;
}

TimeArgument time_argument(double days_since_1900) {
    TimeArgument r;
    r.t = days_since_1900 * centuries_per_day;
    r.t_squared = r.t * r.t;
    return r;
}

Obliquity mean_obliquity(double t) {
    Obliquity r;
    // Source: Newcomb's mean obliquity, Astronomical Papers of the American Ephemeris VI (1895).
    r.epsilon = static_cast<float>(23.45229444 - 0.0130125 * t);
    r.cos_epsilon = cos_deg(r.epsilon);
    r.sin_epsilon = sin_deg(r.epsilon);
    return r;
}

SiderealTime local_sidereal_time(double t, double t_squared, float clock_hour,
                                 float zone_correction, float longitude_east) {
    SiderealTime r;
    // Source: Newcomb's Greenwich mean sidereal time (1895), here counted from noon.
    r.st0 = static_cast<float>(real_mod_d(
        18.6460655551487 + 2400.05126166667 * t + 2.58055551967118e-05 * t_squared, 24.0));
    // A longitude of 75 degrees west is -5 h or, as 285 east, 19 h: the two differ by one full
    // turn of 24 h.
    r.lst = real_mod(clock_hour + zone_correction + longitude_east / 15.0f + r.st0 + 12.0f, 24.0f);
    r.ramc = r.lst * 15.0f;
    return r;
}

Table<int16_t, 12> month_lengths(int16_t leap_year) {
    Table<int16_t, 12> lengths;
    const int16_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 1; i <= 12; ++i) lengths[i] = days[i - 1];
    lengths[2] = static_cast<int16_t>(28 + leap_year);
    return lengths;
}

MonthDay month_day_from_day_of_year(int16_t day_of_year_n, int16_t leap_year) {
    const Table<int16_t, 12> lengths = month_lengths(leap_year);
    MonthDay r{1, day_of_year_n};
    // Day 60 becomes March 1 with addend 0 and February 29 with 1. A day past the year's end stops
    // at month 13; testing the month first keeps the table from being read there.
    while (r.month <= 12 && lengths[r.month] < r.day) {
        r.day = static_cast<int16_t>(r.day - lengths[r.month]);
        ++r.month;
    }
    return r;
}

int16_t day_of_year(int16_t month, int16_t day, int16_t leap_year) {
    const Table<int16_t, 12> lengths = month_lengths(leap_year);
    int sum = day;
    for (int m = 1; m < month && m <= 12; ++m) sum += lengths[m];
    return static_cast<int16_t>(sum);
}

std::string_view month_abbreviation(int month) {
    static constexpr Table<std::string_view, 12> names{{"Jan.", "Feb.", "Mar.", "Apr.", "May ",
                                                         "June", "July", "Aug.", "Sep.", "Oct.",
                                                         "Nov.", "Dec."}};
    return names[month];
}

int16_t leap_year_of(int year) {
    return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0;
}

int month_length(int month, int year) { return month_lengths(leap_year_of(year))[month]; }

int64_t days_from_civil(const CivilDate& date) {
    return cctz::civil_day(date.year, date.month, date.day) - cctz::civil_day(1970, 1, 1);
}

CivilDate civil_from_days(int64_t days) {
    const cctz::civil_day date = cctz::civil_day(1970, 1, 1) + days;
    return {static_cast<int>(date.year()), date.month(), date.day()};
}
