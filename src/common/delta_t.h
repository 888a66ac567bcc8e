#pragma once
// Delta T (Terrestrial Time minus Universal Time) of a calendar date in whole seconds: the table
// of yearly values 1800 to 2000, the measured values from 2000 and a published prediction to
// 2100. Job entry shows it for a birth and a period; the return charts of a job take it for the
// moments they stand for, so a chart saved by a job is the chart job entry makes of its data.
#include <cstdint>
#include <optional>

// Delta T in seconds at the middle of each year 1800 to 2000.
inline constexpr int delta_t_first_year = 1800;
inline constexpr int delta_t_last_year = 2000;
// Dates up to the end of this year have a computed delta T.
inline constexpr int delta_t_last_computed_year = 2100;
float delta_t_table(int year);

// Delta T from the table for a year above 1800 and below 2000, rounded to whole seconds.
int16_t interpolated_delta_t(int month, int day, int year);
// Delta T in seconds for a date from 2000 to 2100: measured values, then a prediction.
double modern_delta_t(int month, int day, int year);
// Delta T of a date from 1801 to 2100 in whole seconds: the table up to 1999, the measured
// values and the prediction from 2000; nothing for 1800, which the table cannot interpolate.
std::optional<int16_t> computed_delta_t(int month, int day, int year);
