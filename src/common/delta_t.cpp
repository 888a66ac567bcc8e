#include "common/delta_t.h"

#include <array>
#include <cmath>

#include "common/calendar.h"

namespace {

// Whole seconds rounded half up, as job entry rounds every number it takes.
double rounded(double value) { return std::floor(value + 0.5); }

}  // namespace

float delta_t_table(int year) {
    // Row = decade from 1800, column = year within it.
    static constexpr std::array<float, 201> seconds = {
        6, 6, 6, 6, 6, 6, 5, 5, 5, 5,
        5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
        5.15f, 4.64f, 5.36f, 3.49f, 3.27f, 2.45f, 4.03f, 1.76f, 3.30f, 1.00f,
        2.42f, 0.94f, 2.31f, 2.27f, -0.22f, 0.03f, -0.05f, -0.06f, -0.57f, 0.03f,
        -0.47f, 0.98f, -0.86f, 2.45f, 0.22f, 0.37f, 2.79f, 1.20f, 3.52f, 1.17f,
        2.67f, 3.06f, 2.66f, 2.97f, 3.28f, 3.31f, 3.33f, 3.23f, 3.60f, 3.52f,
        4.27f, 2.68f, 2.75f, 2.67f, 1.94f, 1.39f, 1.66f, 0.88f, 0.33f, -0.17f,
        -1.88f, -3.43f, -4.05f, -5.77f, -7.06f, -7.36f, -7.67f, -7.64f, -7.93f, -7.82f,
        -8.35f, -7.91f, -8.03f, -9.14f, -8.18f, -7.88f, -7.62f, -7.17f, -8.14f, -7.59f,
        -7.17f, -7.94f, -8.23f, -7.88f, -7.68f, -6.94f, -6.89f, -7.11f, -5.87f, -5.04f,
        -3.90f, -2.87f, -0.58f, 0.71f, 1.80f, 3.08f, 4.63f, 5.86f, 7.21f, 8.58f,
        10.50f, 12.10f, 12.49f, 14.41f, 15.59f, 15.81f, 17.52f, 19.01f, 18.39f, 19.55f,
        20.36f, 21.01f, 21.81f, 21.76f, 22.35f, 22.68f, 22.94f, 22.93f, 22.69f, 22.94f,
        23.20f, 23.31f, 23.63f, 23.47f, 23.68f, 23.62f, 23.53f, 23.59f, 23.99f, 23.80f,
        24.30f, 24.99f, 24.97f, 25.72f, 26.21f, 26.37f, 26.89f, 27.68f, 28.13f, 28.94f,
        29.42f, 29.66f, 30.29f, 30.96f, 31.09f, 31.59f, 31.52f, 31.92f, 32.45f, 32.91f,
        33.39f, 33.80f, 34.23f, 34.73f, 35.40f, 36.14f, 36.99f, 37.87f, 38.75f, 39.70f,
        40.70f, 41.68f, 42.82f, 43.96f, 45.00f, 45.98f, 47.00f, 48.03f, 49.10f, 50.10f,
        50.97f, 51.81f, 52.6f, 53.5f, 54.4f, 55.3f, 56.2f, 57.1f, 58.0f, 58.9f,
        59.8f, 60.7f, 61.6f, 62.5f, 63.4f, 64.3f, 65.2f, 66.1f, 67.0f, 67.9f,
        68.8f,
    };
    return seconds.at(static_cast<std::size_t>(year - delta_t_first_year));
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
    if (year >= first_measured_year && year <= delta_t_last_computed_year)
        return static_cast<int16_t>(rounded(modern_delta_t(month, day, year)));
    return std::nullopt;
}
