#pragma once
// Delta T of a job's dates: computed from the date for 1801 to 2100 (common/delta_t.h), 0 for
// Ephemeris Time, and typed in whole seconds where it cannot be computed (the year 1800).
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/delta_t.h"
#include "job_checks/checked.h"

inline constexpr std::string_view delta_t_range_message = "Delta T must be between -32768 and 32767";
inline constexpr std::string_view delta_t_form = "whole seconds from -32768 to 32767";

// The zone abbreviation "ET  " stands for Ephemeris Time, whose delta T is 0.
bool is_ephemeris_time(std::string_view abbreviation);
// Delta T of a birth or of a period's starting date in its zone: 0 for Ephemeris Time, else the
// computed value; nothing where it is typed.
std::optional<int16_t> delta_t_of(std::string_view abbreviation, int month, int day, int year);
// A typed delta T, rounded to whole seconds.
Checked<int16_t> check_delta_t(std::string_view typed);
