#pragma once
// Delta T of a job's dates: computed from the date for 1801 to 2100 (the table of job entry up to
// 1999, measured values from 2000, then a prediction), 0 for Ephemeris Time, and typed in whole
// seconds where it cannot be computed (the year 1800).
#include <cstdint>
#include <optional>
#include <string_view>

#include "job_checks/checked.h"

inline constexpr std::string_view delta_t_range_message = "Delta T must be between -32768 and 32767";
inline constexpr std::string_view delta_t_form = "whole seconds from -32768 to 32767";

// Delta T in seconds at the middle of each year 1800 to 2000.
constexpr int delta_t_first_year = 1800;
constexpr int delta_t_last_year = 2000;
float delta_t_table(int year);

// Delta T from the table for a year above 1800 and below 2000, rounded to whole seconds.
int16_t interpolated_delta_t(int month, int day, int year);
// Delta T in seconds for a date from 2000 to 2100: measured values, then a prediction.
double modern_delta_t(int month, int day, int year);
// Delta T of a date from 1801 to 2100 in whole seconds: the table up to 1999, the measured
// values and the prediction from 2000; nothing for 1800, which the table cannot interpolate.
std::optional<int16_t> computed_delta_t(int month, int day, int year);

// The zone abbreviation "ET  " stands for Ephemeris Time, whose delta T is 0.
bool is_ephemeris_time(std::string_view abbreviation);
// Delta T of a birth or of a period's starting date in its zone: 0 for Ephemeris Time, else the
// computed value; nothing where it is typed.
std::optional<int16_t> delta_t_of(std::string_view abbreviation, int month, int day, int year);
// A typed delta T, rounded to whole seconds.
Checked<int16_t> check_delta_t(std::string_view typed);
