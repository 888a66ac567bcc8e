#include "stages/front/front_tables.h"

#include <array>

#include "common/calendar.h"
#include "common/chart_points.h"

const Table<BodyName, 13>& body_names() {
    static const Table<BodyName, 13> names = [] {
        Table<BodyName, 13> t;
        for (int i = 1; i <= natal_point_count; ++i) t[i] = {point_name(i), point_code(i)};
        return t;
    }();
    return names;
}

std::string_view month_name(int month) { return month_abbreviation(month); }

int month_length(int month, int year) {
    return month_lengths(leap_year_of(year))[month];
}

std::string_view flag_word(Flag flag) { return flag != 0 ? "Yes" : "No"; }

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
