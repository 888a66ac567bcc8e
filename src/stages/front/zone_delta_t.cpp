#include "stages/front/zone_delta_t.h"

#include <array>
#include <cmath>

#include "common/number_form.h"
#include "stages/front/answers.h"
#include "stages/front/front_tables.h"

std::optional<float> known_zone_hours(std::string_view abbreviation) {
    if (abbreviation == "GMT " || abbreviation == "UT  " || abbreviation == "ET  ") return 0.0f;
    if (abbreviation.size() != 4 || abbreviation[3] != ' ' || abbreviation[2] != 'T')
        return std::nullopt;
    const char kind = abbreviation[1];
    if (kind != 'S' && kind != 'D' && kind != 'W') return std::nullopt;
    float hours = 0;
    switch (abbreviation[0]) {
        case 'P': hours = 8; break;
        case 'M': hours = 7; break;
        case 'C': hours = 6; break;
        case 'E': hours = 5; break;
        default: return std::nullopt;
    }
    if (kind == 'D' || kind == 'W') hours -= 1;
    return hours;
}

float ask_zone_hours(Console& console) {
    for (;;) {
        const double hours = ask_number(console, zone_hours_label);
        if (hours >= -14.0 && hours <= 14.0) return static_cast<float>(hours);
        show_line(console, zone_hours_range_message);
    }
}

ZoneHours zone_hours_loud(Console& console, std::string_view abbreviation) {
    ZoneHours result;
    if (const auto known = known_zone_hours(abbreviation)) {
        result.hours_west = *known;
        result.display = plain_number(result.hours_west);
        show_line(console, std::string(zone_hours_label) + result.display);
    } else {
        result.hours_west = ask_zone_hours(console);
        result.display = plain_number(result.hours_west);
    }
    return result;
}

int16_t interpolated_delta_t(int month, int day, int year) {
    int d = 0;
    float delta_t = 0;
    const float here = delta_t_table(year);
    if (month >= 7) {
        for (int m = 7; m < month; ++m) d += month_length(m, year);
        d += day;
        const float f = static_cast<float>(d) / 365.25f;
        delta_t = here + (delta_t_table(year + 1) - here) * f;
    } else {
        for (int m = month + 1; m <= 6; ++m) d += month_length(m, year);
        d += month_length(month, year) - day;
        const float f = static_cast<float>(d) / 365.25f;
        delta_t = here - (here - delta_t_table(year - 1)) * f;
    }
    return static_cast<int16_t>(rounded(static_cast<double>(delta_t)));
}

int16_t ask_delta_t(Console& console) {
    for (;;) {
        const double seconds = rounded(ask_number(console, delta_t_label));
        if (seconds >= -32768.0 && seconds <= 32767.0) return static_cast<int16_t>(seconds);
        show_line(console, delta_t_range_message);
    }
}

namespace {

// Delta T (TT - UT1) in seconds at 0h UT of January 1 of each year from 2000, as measured:
// TAI - UTC + 32.184 s - (UT1 - UTC) from the Earth orientation values of the International
// Earth Rotation and Reference Systems Service (the yearly values the U.S. Naval Observatory
// publishes as deltat.data).
constexpr int first_measured_year = 2000;
constexpr std::array<double, 25> measured_delta_t = {
    63.8285, 64.0908, 64.2998, 64.4734, 64.5736, 64.6876, 64.8452, 65.1464, 65.4574, 65.7768,
    66.0699, 66.3246, 66.6030, 66.9069, 67.2810, 67.6439, 68.1024, 68.5927, 68.9677, 69.2202,
    69.3612, 69.3632, 69.2945, 69.2038, 69.1752,
};
constexpr double last_measured = first_measured_year + measured_delta_t.size() - 1;

// The prediction of F. Espenak and J. Meeus, "Five Millennium Canon of Solar Eclipses:
// -1999 to +3000" (NASA TP-2006-214141), polynomial expressions for 2005 to 2050 and 2050 to
// 2150, at the decimal year y.
double predicted_delta_t(double y) {
    if (y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
}

// The decimal year of 0h UT of a date: the year and the fraction of it gone by.
double decimal_year(int month, int day, int year) {
    int days_before = day - 1;
    for (int m = 1; m < month; ++m) days_before += month_length(m, year);
    const int length = month_length(2, year) == 29 ? 366 : 365;
    return year + static_cast<double>(days_before) / length;
}

}  // namespace

double modern_delta_t(int month, int day, int year) {
    const double y = decimal_year(month, day, year);
    if (y < last_measured) {
        const auto k = static_cast<std::size_t>(std::floor(y - first_measured_year));
        const double f = y - (first_measured_year + static_cast<double>(k));
        return measured_delta_t[k] + (measured_delta_t[k + 1] - measured_delta_t[k]) * f;
    }
    // The prediction, carried on from the last measured value: the difference between the two
    // there fades linearly until 2050, from where the published curve holds alone.
    const double gap = measured_delta_t.back() - predicted_delta_t(last_measured);
    const double fade = y < 2050.0 ? (2050.0 - y) / (2050.0 - last_measured) : 0.0;
    return predicted_delta_t(y) + gap * fade;
}

std::optional<int16_t> computed_delta_t(int month, int day, int year) {
    if (year > delta_t_first_year && year < delta_t_last_year)
        return interpolated_delta_t(month, day, year);
    if (year >= first_measured_year && year <= last_year)
        return static_cast<int16_t>(rounded(modern_delta_t(month, day, year)));
    return std::nullopt;
}

DeltaT delta_t_loud(Console& console, int month, int day, int year, std::string_view abbreviation) {
    DeltaT result;
    if (abbreviation == "ET  ") {
        result.display = " 0";
        show_line(console, std::string(delta_t_label) + result.display + " seconds");
    } else if (const std::optional<int16_t> seconds = computed_delta_t(month, day, year)) {
        result.seconds = *seconds;
        result.display = plain_number(result.seconds);
        show_line(console, std::string(delta_t_label) + result.display + " seconds");
    } else {
        result.seconds = ask_delta_t(console);
        result.display = plain_number(result.seconds);
    }
    return result;
}

int16_t delta_t_quiet(Console& console, int month, int day, int year) {
    if (const std::optional<int16_t> seconds = computed_delta_t(month, day, year)) return *seconds;
    return ask_delta_t(console);
}
