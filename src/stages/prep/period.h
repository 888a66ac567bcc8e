#pragma once
// The job's period: dates of the form month/day/year, and the year fields of the stage state
// block worked out from the starting and ending dates.
#include <optional>
#include <string>
#include <string_view>

#include "common/state_block.h"
#include "formats/job_control_file.h"

// The last 4 characters of the starting date, which name the year files.
std::string year_text(std::string_view starting_date);

// Both dates are dates of the calendar and the starting date ends in the four digits of its year, which name the
// year files.
bool is_period(std::string_view starting_date, std::string_view ending_date);

// Sets leap year, current year, first day, year end crossed and last day from the block's
// starting and ending dates. False when either date is not a date.
bool set_up_period(StageStateBlock& block);

// Yes when the report's hours from Greenwich less delta T in hours is below 0.
Flag day_shift_of(float hours_from_greenwich, int16_t delta_t_seconds);
